#include "gal/console/gal_operation_dialog.h"

#include <string>

#include "buffer/fuse_map.h"
#include "card/operation_report.h"
#include "eprom/console/program_screen.h"
#include "eprom/console/start_commands.h"
#include "eprom/console/virtual_card_notices.h"
#include "gal/gal_operations.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/program.h"

namespace vk {

namespace {

std::string TitleOf(std::uint16_t startCommand) {
  switch (startCommand) {
    case cmStartRead: return "GAL auslesen";
    case cmStartVerify: return "GAL vergleichen";
    case cmStartProgram: return "GAL programmieren";
    default: return "";
  }
}

// The GAL operations show only a status text; they have no socket logs and
// cannot be aborted, so the rest of the report is never asked for.
class StatusViewReport final : public OperationReport {
 public:
  explicit StatusViewReport(GalStatusView& view) : view_(view) {}
  void ResetLog(int) override {}
  void SetMessage(int, const std::string&) override {}
  void SetDetail(int, const std::string&) override {}
  void AdvanceProgress(int) override {}
  bool TakeAbortEvent() override { return false; }
  ScreenHook* Screen() override { return &screen_; }

  void SetStatus(const std::string& text) override {
    view_.SetText(text);
    view_.DrawView();
    // No events are handled while the operation runs: show the text now.
    if (tv::Program* program = tv::Program::Current()) program->Flush();
  }
  // The fuse-map view lies under the dialog; redrawing the screen brings it
  // up to date without the dialog knowing the view.
  void FuseMapChanged() override {
    if (tv::Program* program = tv::Program::Current()) program->Redraw();
  }

 private:
  GalStatusView& view_;
  ProgramScreen screen_;
};

}  // namespace

GalOperationDialog::GalOperationDialog(std::uint16_t command)
    : tv::Dialog(tv::Rect(20, 8, 60, 16), TitleOf(command)), startCommand(command) {
  statusView = Add<GalStatusView>(tv::Rect(5, 2, 38, 3));
  Add<tv::Button>(tv::Rect(4, 5, 15, 7), "~A~bbruch", tv::cmCancel, tv::bfNormal);
  Add<tv::Button>(tv::Rect(19, 5, 30, 7), "~S~tart", startCommand, tv::bfDefault);
}

void GalOperationDialog::HandleEvent(tv::Event& event) {
  tv::Dialog::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  // The event stays as it is: the dialog remains open for another start.
  GalJob job;
  switch (event.message.command) {
    case cmStartRead: job.kind = GalJob::Read; break;
    case cmStartVerify: job.kind = GalJob::Verify; break;
    case cmStartProgram: job.kind = GalJob::Program; break;
    default: return;
  }
  job.galKind = settings.galKind;
  StatusViewReport report(*statusView);
  RunGalOperation(job, {fuseMap, uesText}, report);
  ShowVirtualCardNotices({true, 0});
}

void RunGalOperationDialog(std::uint16_t startCommand) {
  tv::Program::Current()->ExecDialog(new GalOperationDialog(startCommand));
}

}  // namespace vk
