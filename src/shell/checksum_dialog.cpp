#include "shell/checksum_dialog.h"

#include <cstdint>
#include <string>

#include "buffer/hex_text.h"
#include "inputs/hex_input_line.h"
#include "settings/programmer_settings.h"
#include "shell/buffer_range.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace vk {

namespace {

// One row: blank in the normal colour, the text from its first column.
class ResultLine : public tv::View {
 public:
  static constexpr std::size_t kMaxText = 40;

  explicit ResultLine(const tv::Rect& bounds) : tv::View(bounds) {}

  void SetText(const std::string& text) {
    text_ = text.substr(0, kMaxText);
    DrawView();
  }

  void Draw() override {
    tv::DrawBuffer row(Size().x);
    row.MoveChar(0, ' ', GetColor(1), Size().x);
    row.MoveStr(0, text_, GetColor(1));
    WriteLine(0, 0, Size().x, 1, row);
  }

 private:
  std::string text_;
};

class ChecksumDialog : public tv::Dialog {
 public:
  ChecksumDialog() : tv::Dialog(tv::Rect(19, 6, 61, 16), "Checksumme berechnen") {
    Add<tv::StaticText>(tv::Rect(5, 2, 10, 3), "Von");
    from_ = Add<HexInputLine>(tv::Rect(5, 3, 13, 4), 6, 0, settings.bufferEnd);
    Add<tv::StaticText>(tv::Rect(15, 2, 20, 3), "Bis");
    to_ = Add<HexInputLine>(tv::Rect(15, 3, 23, 4), 6, 0, settings.bufferEnd);
    result_ = Add<ResultLine>(tv::Rect(5, 6, 35, 7));
    Add<tv::Button>(tv::Rect(26, 3, 39, 5), "~B~erechnen", cmCalculate, tv::bfDefault);
    Add<tv::Button>(tv::Rect(26, 6, 39, 8), "~A~bbruch", tv::cmCancel);
  }

  void Load() {
    from_->SetData(&settings.blockStart);
    to_->SetData(&settings.blockEnd);
  }

  void Store() {
    from_->GetData(&settings.blockStart);
    to_->GetData(&settings.blockEnd);
  }

  void HandleEvent(tv::Event& event) override {
    tv::Dialog::HandleEvent(event);
    if (event.what == tv::evCommand && event.message.command == cmCalculate) {
      ClearEvent(event);
      Calculate();
    }
  }

 private:
  void Calculate() {
    if (!from_->Valid(cmCalculate) || !to_->Valid(cmCalculate)) return;
    // The operator sees this while a large range is summed.
    result_->SetText("Bitte warten");
    tv::Program::Current()->Flush();
    std::int32_t from = 0, to = 0;
    from_->GetData(&from);
    to_->GetData(&to);
    if (to < from) {
      result_->SetText("");
      return;
    }
    result_->SetText("Checksumme: " + HexWord(RangeChecksum(from, to)));
  }

  HexInputLine* from_;
  HexInputLine* to_;
  ResultLine* result_;
};

}  // namespace

void RunChecksumDialog() {
  tv::Program* program = tv::Program::Current();
  auto* dialog = static_cast<ChecksumDialog*>(program->ValidView(new ChecksumDialog));
  if (dialog == nullptr) return;
  dialog->Load();
  program->ExecView(dialog);
  dialog->Store();
  delete dialog;
}

}  // namespace vk
