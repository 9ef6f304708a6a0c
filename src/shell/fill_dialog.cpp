#include "shell/fill_dialog.h"

#include <string>

#include "inputs/hex_input_line.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "settings/programmer_settings.h"
#include "shell/buffer_range.h"
#include "shell/fill_pattern.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "views/buffer_view.h"

namespace vk {

namespace {

constexpr int kDataMaxLen = 255;

class FillDialog : public tv::Dialog {
 public:
  FillDialog() : tv::Dialog(tv::Rect(19, 6, 61, 16), platform::Cp437("Speicherbereich füllen")) {
    Add<tv::StaticText>(tv::Rect(5, 2, 10, 3), "Von");
    from_ = Add<HexInputLine>(tv::Rect(5, 3, 13, 4), 6, 0, settings.bufferEnd);
    Add<tv::StaticText>(tv::Rect(15, 2, 20, 3), "Bis");
    to_ = Add<HexInputLine>(tv::Rect(15, 3, 23, 4), 6, 0, settings.bufferEnd);
    Add<tv::StaticText>(tv::Rect(5, 5, 15, 6), "Data");
    data_ = Add<tv::InputLine>(tv::Rect(5, 6, 25, 7), kDataMaxLen);
    Add<tv::Button>(tv::Rect(26, 3, 39, 5), "~S~tart", cmFillStart, tv::bfDefault);
    Add<tv::Button>(tv::Rect(26, 6, 39, 8), "~A~bbruch", tv::cmCancel);
  }

  void Load() {
    from_->SetData(&settings.blockStart);
    to_->SetData(&settings.blockEnd);
    const std::string text = settings.fillData.substr(0, kDataMaxLen);
    const std::string block = std::string(1, static_cast<char>(text.size())) + text;
    data_->SetData(block.data());
  }

  void Store() {
    from_->GetData(&settings.blockStart);
    to_->GetData(&settings.blockEnd);
    settings.fillData = data_->Text();
  }

  void HandleEvent(tv::Event& event) override {
    tv::Dialog::HandleEvent(event);
    if (event.what == tv::evCommand && event.message.command == cmFillStart) {
      ClearEvent(event);
      Fill();
    }
  }

 private:
  void Fill() {
    if (!from_->Valid(cmFillStart) || !to_->Valid(cmFillStart)) return;
    std::int32_t from = 0, to = 0;
    from_->GetData(&from);
    to_->GetData(&to);
    const std::string& data = data_->Text();
    if (to < from || data.empty()) return;
    const FillPattern pattern = ParseFillPattern(data);
    if (pattern.error) {
      MessageBox("Fehler bei Eingabe", {}, mfError | mfOKButton);
      return;
    }
    if (pattern.bytes.empty()) return;
    FillRange(from, to, pattern.bytes);
    RedrawBufferView();
  }

  HexInputLine* from_;
  HexInputLine* to_;
  tv::InputLine* data_;
};

}  // namespace

void RunFillDialog() {
  tv::Program* program = tv::Program::Current();
  auto* dialog = static_cast<FillDialog*>(program->ValidView(new FillDialog));
  if (dialog == nullptr) return;
  dialog->Load();
  program->ExecView(dialog);
  dialog->Store();
  delete dialog;
}

}  // namespace vk
