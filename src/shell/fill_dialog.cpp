#include "shell/fill_dialog.h"

#include <string>

#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "shell/block_range_dialog.h"
#include "shell/buffer_range.h"
#include "shell/fill_pattern.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/static_text.h"
#include "views/buffer_view.h"

namespace vk {

namespace {

// The text's length travels in one byte, so 255 is the most it can be.
constexpr int kDataMaxLen = 255;

class FillDialog : public BlockRangeDialog {
 public:
  FillDialog() : BlockRangeDialog(platform::Cp437("Speicherbereich füllen")) {
    Add<tv::StaticText>(tv::Rect(5, 5, 15, 6), "Data");
    data_ = Add<tv::InputLine>(tv::Rect(5, 6, 25, 7), kDataMaxLen);
    Add<tv::Button>(tv::Rect(26, 3, 39, 5), "~S~tart", cmFillStart, tv::bfDefault);
    Add<tv::Button>(tv::Rect(26, 6, 39, 8), "~A~bbruch", tv::cmCancel);
  }

  void Load() override {
    BlockRangeDialog::Load();
    const std::string text = settings.fillData.substr(0, kDataMaxLen);
    // The block is a length byte followed by the characters: "AA BB" becomes 5 and then its five
    // codes.
    const std::string block = std::string(1, static_cast<char>(text.size())) + text;
    data_->SetData(block.data());
  }

  void Store() override {
    BlockRangeDialog::Store();
    settings.fillData = data_->Text();
  }

  void HandleEvent(tv::Event& event) override {
    BlockRangeDialog::HandleEvent(event);
    if (event.what == tv::evCommand && event.message.command == cmFillStart) {
      ClearEvent(event);
      Fill();
    }
  }

 private:
  void Fill() {
    std::int32_t from = 0, to = 0;
    if (!TypedRange(cmFillStart, from, to)) return;
    const std::string& data = data_->Text();
    if (to < from || data.empty()) return;
    const FillPattern pattern = ParseFillPattern(data);
    if (pattern.error) {
      MessageBox("Fehler bei Eingabe", {}, mfError | mfOKButton);
      return;
    }
    // A lone "#" parses without error to no bytes, which leaves nothing to repeat.
    if (pattern.bytes.empty()) return;
    FillRange(from, to, pattern.bytes);
    RedrawBufferView();
  }

  tv::InputLine* data_;
};

}  // namespace

void RunFillDialog() { RunBlockRangeDialog(new FillDialog); }

}  // namespace vk
