#include "shell/block_range_dialog.h"

#include "settings/console/programmer_settings.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace vk {

BlockRangeDialog::BlockRangeDialog(const std::string& title) : tv::Dialog(tv::Rect(19, 6, 61, 16), title) {
  Add<tv::StaticText>(tv::Rect(5, 2, 10, 3), "Von");
  from_ = Add<HexInputLine>(tv::Rect(5, 3, 13, 4), 6, 0, settings.bufferEnd);
  Add<tv::StaticText>(tv::Rect(15, 2, 20, 3), "Bis");
  to_ = Add<HexInputLine>(tv::Rect(15, 3, 23, 4), 6, 0, settings.bufferEnd);
}

void BlockRangeDialog::Load() {
  from_->SetData(&settings.blockStart);
  to_->SetData(&settings.blockEnd);
}

void BlockRangeDialog::Store() {
  from_->GetData(&settings.blockStart);
  to_->GetData(&settings.blockEnd);
}

// When either field refuses, from and to keep the caller's values.
bool BlockRangeDialog::TypedRange(std::uint16_t command, std::int32_t& from, std::int32_t& to) {
  if (!from_->Valid(command) || !to_->Valid(command)) return false;
  from_->GetData(&from);
  to_->GetData(&to);
  return true;
}

void RunBlockRangeDialog(BlockRangeDialog* dialog) {
  tv::Program* program = tv::Program::Current();
  if (program->ValidView(dialog) == nullptr) return;
  dialog->Load();
  program->ExecView(dialog);
  // Runs whatever ExecView returned, and before the delete, since it reads the fields.
  dialog->Store();
  delete dialog;
}

}  // namespace vk
