#include "shell/checksum_dialog.h"

#include <cstdint>
#include <string>

#include "platform/hex_text.h"
#include "shell/block_range_dialog.h"
#include "shell/buffer_range.h"
#include "tv/button.h"
#include "tv/program.h"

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
    // The whole row is blanked first, so a shorter text leaves nothing of a longer one behind.
    row.MoveChar(0, ' ', GetColor(1), Size().x);
    row.MoveStr(0, text_, GetColor(1));
    WriteLine(0, 0, Size().x, 1, row);
  }

 private:
  std::string text_;
};

class ChecksumDialog : public BlockRangeDialog {
 public:
  ChecksumDialog() : BlockRangeDialog("Checksumme berechnen") {
    result_ = Add<ResultLine>(tv::Rect(5, 6, 35, 7));
    // Beside the sum, under it: the button's shadow ends the row at 26.
    crc_ = Add<ResultLine>(tv::Rect(5, 7, 26, 8));
    Add<tv::Button>(tv::Rect(26, 3, 39, 5), "~B~erechnen", cmCalculate, tv::bfDefault);
    Add<tv::Button>(tv::Rect(26, 6, 39, 8), "~A~bbruch", tv::cmCancel);
  }

  void HandleEvent(tv::Event& event) override {
    // The base class goes first; the calculate command is taken up only if it is still in the
    // event afterwards.
    BlockRangeDialog::HandleEvent(event);
    if (event.what == tv::evCommand && event.message.command == cmCalculate) {
      ClearEvent(event);
      Calculate();
    }
  }

 private:
  void Calculate() {
    std::int32_t from = 0, to = 0;
    if (!TypedRange(cmCalculate, from, to)) return;
    // The operator sees this while a large range is summed.
    result_->SetText("Bitte warten");
    crc_->SetText("");
    tv::Program::Current()->Flush();
    if (to < from) {
      result_->SetText("");
      return;
    }
    result_->SetText("Checksumme: " + HexWord(RangeChecksum(from, to)));
    crc_->SetText("CRC-32:     " + HexText(RangeCrc32(from, to), 8));
  }

  ResultLine* result_;
  ResultLine* crc_;
};

}  // namespace

void RunChecksumDialog() { RunBlockRangeDialog(new ChecksumDialog); }

}  // namespace vk
