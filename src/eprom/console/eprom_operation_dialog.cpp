#include "eprom/console/eprom_operation_dialog.h"

#include <string>

#include "buffer/data_buffer.h"
#include "eprom/checked_program.h"
#include "eprom/console/console_eprom_job.h"
#include "eprom/console/image_fit_question.h"
#include "eprom/console/log_report.h"
#include "eprom/console/range_check_boxes.h"
#include "eprom/console/start_commands.h"
#include "eprom/console/virtual_card_notices.h"
#include "eprom/eprom_operations.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace vk {

namespace {

// A further start command needs a title here and a place in IsStartCommand; without the latter
// HandleEvent ignores its button.
std::string TitleOf(std::uint16_t startCommand) {
  switch (startCommand) {
    case cmStartBlankTest: return "Eprom Leertest";
    case cmStartRead: return "Eprom auslesen";
    case cmStartVerify: return "Eprom vergleichen";
    case cmStartProgram: return "Eprom programmieren";
    default: return "";
  }
}

bool IsStartCommand(std::uint16_t command) {
  return command == cmStartBlankTest || command == cmStartRead || command == cmStartVerify || command == cmStartProgram;
}

// Where the controls of the two layouts stand; everything above the log is
// the same in both.
struct Layout {
  tv::Rect dialog;  // on the desktop
  tv::Rect status, modeLabel, modeButtons, abortButton, startButton;
};

// The tables are static, so the returned reference stays valid. The gang dialog has 72 x 18 cells
// instead of 62 x 14, which makes room for eight log rows and moves the status line down to row
// 15.
const Layout& LayoutFor(bool gang) {
  static const Layout other{tv::Rect(9, 6, 71, 20), tv::Rect(12, 11, 52, 12), tv::Rect(44, 3, 58, 4),
                            tv::Rect(44, 4, 58, 7), tv::Rect(44, 10, 55, 12), tv::Rect(44, 8, 55, 10)};
  static const Layout gangLayout{tv::Rect(4, 2, 76, 20), tv::Rect(15, 15, 55, 16), tv::Rect(44, 2, 58, 3),
                                 tv::Rect(44, 3, 58, 6), tv::Rect(58, 5, 69, 7),   tv::Rect(58, 3, 69, 5)};
  return gang ? gangLayout : other;
}

constexpr int kHexMaxLen = 6;

}  // namespace

EpromOperationDialog::EpromOperationDialog(std::uint16_t command)
    : tv::Dialog(LayoutFor(settings.gangAdapter).dialog, TitleOf(command)), startCommand(command) {
  const bool gang = settings.gangAdapter;
  const bool blankTest = command == cmStartBlankTest;
  const Layout& layout = LayoutFor(gang);
  const std::int32_t bufferEnd = settings.bufferEnd;

  Add<tv::StaticText>(tv::Rect(8, 2, 16, 3), "Eprom");
  Add<tv::StaticText>(tv::Rect(8, 3, 16, 4), "Start");
  epromStartInput = Add<HexInputLine>(tv::Rect(8, 4, 16, 5), kHexMaxLen, 0, bufferEnd);
  Add<tv::StaticText>(tv::Rect(21, 2, 29, 3), "Eprom");
  Add<tv::StaticText>(tv::Rect(21, 3, 29, 4), "Ende");
  epromEndInput = Add<HexInputLine>(tv::Rect(21, 4, 29, 5), kHexMaxLen, 0, bufferEnd);
  if (!blankTest) {
    Add<tv::StaticText>(tv::Rect(34, 2, 42, 3), "Speicher");
    Add<tv::StaticText>(tv::Rect(34, 3, 42, 4), "Start");
    bufferStartInput = Add<HexInputLine>(tv::Rect(34, 4, 42, 5), kHexMaxLen, 0, bufferEnd);
  }
  if (gang) {
    for (int i = 0; i < 8; ++i)
      logs[static_cast<std::size_t>(i)] = Add<LogView>(tv::Rect(12, 7 + i, 70, 8 + i), LogLayout::Gang);
    Add<tv::StaticText>(tv::Rect(3, 6, 11, 7), "Sockel");
    socketBoxes =
        Add<tv::CheckBoxes>(tv::Rect(2, 7, 9, 15), std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"});
    socketBoxes->SetValue(settings.socketMask);
  } else {
    logs[0] = Add<LogView>(tv::Rect(8, 6, 41, 11), LogLayout::Single);
  }
  statusView = Add<StatusView>(layout.status);
  // The gang rows are full: the estimate stands beside the status.
  if (gang) gangProgress_ = Add<StatusView>(tv::Rect(56, 15, 71, 16));
  if (!settings.wideAdapter && !settings.galMode) {
    Add<tv::StaticText>(layout.modeLabel, "Modus");
    modeButtons =
        Add<tv::RadioButtons>(layout.modeButtons, std::vector<std::string>{" 8-Bit  ", "16-Bit L", "16-Bit H"});
    modeButtons->SetValue(settings.wideMode);
  }
  abortButton_ = Add<tv::Button>(layout.abortButton, "~A~bbruch", tv::cmCancel, tv::bfNormal);
  Add<tv::Button>(layout.startButton, "~S~tart", startCommand, tv::bfDefault);

  epromStartInput->SetData(&settings.epromStart);
  epromEndInput->SetData(&settings.epromEnd);
  if (bufferStartInput != nullptr) bufferStartInput->SetData(&settings.bufferStart);
}

EpromEntry EpromOperationDialog::Entry() const {
  EpromEntry entry;
  epromStartInput->GetData(&entry.epromStart);
  epromEndInput->GetData(&entry.epromEnd);
  // The stored value is set first and overwritten if the field exists, so a blank test still
  // yields a complete entry.
  entry.bufferStart = settings.bufferStart;
  if (bufferStartInput != nullptr) bufferStartInput->GetData(&entry.bufferStart);
  entry.wideMode = modeButtons != nullptr ? modeButtons->Value() : settings.wideMode;
  entry.socketMask = socketBoxes != nullptr ? socketBoxes->Value() : settings.socketMask;
  return entry;
}

bool EpromOperationDialog::Valid(std::uint16_t command) {
  // Cancelling has to work even while the fields hold a range that would be refused.
  if (command == tv::cmCancel || command == tv::cmValid) return tv::Dialog::Valid(command);
  // This can open message boxes and change settings.wideMode, so calling Valid is more than a
  // silent question. A range fault ends the check before the input lines are asked.
  if (!PassRangeCheck(OperationOfStartCommand(startCommand), Entry())) return false;
  return tv::Dialog::Valid(command);
}

void EpromOperationDialog::HandleEvent(tv::Event& event) {
  tv::Dialog::HandleEvent(event);
  if (event.what != tv::evCommand || !IsStartCommand(event.message.command)) return;
  // The event stays as it is: the dialog remains open for another start.
  if (!Valid(startCommand)) return;
  const EpromOperation::Kind kind = OperationOfStartCommand(startCommand);
  TakeEpromEntry(kind, Entry());
  LogReport report(logs, statusView, abortButton_, gangProgress_);
  const EpromJob job = ConsoleEpromJob(kind);
  if (kind == EpromOperation::Program)
    RunCheckedProgram(job, dataBuffer, report,
                      [&job](const ImageFit& fit) { return ProgramDespiteConflicts(fit, job.gang(), job.wide()); });
  else
    RunEpromOperation(job, dataBuffer, report);
  ShowVirtualCardNotices({false, job.geometry.lastAddress});
}

void RunEpromOperationDialog(std::uint16_t startCommand) {
  // Needs a current program, since the pointer is used directly.
  tv::Program::Current()->ExecDialog(new EpromOperationDialog(startCommand));
}

}  // namespace vk
