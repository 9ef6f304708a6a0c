#pragma once
// The base of the two buffer dialogs that work on blockStart .. blockEnd (the
// checksum and the fill dialog): "Von" and "Bis" fields in the dialog's first
// rows, filled from the two settings when it opens and written back into them
// however it ends.
#include <cstdint>
#include <string>

#include "inputs/hex_input_line.h"
#include "tv/dialog.h"

namespace vk {

class BlockRangeDialog : public tv::Dialog {
 public:
  explicit BlockRangeDialog(const std::string& title);

  // Before the dialog runs and after it ended; a derived dialog adds its own
  // fields and calls these first.
  virtual void Load();
  virtual void Store();

 protected:
  // Checks both fields for command and reads them; false when one refuses.
  bool TypedRange(std::uint16_t command, std::int32_t& from, std::int32_t& to);

 private:
  HexInputLine* from_;
  HexInputLine* to_;
};

// Checks the dialog, loads it, runs it modally on the desktop, stores it and
// disposes of it.
void RunBlockRangeDialog(BlockRangeDialog* dialog);

}  // namespace vk
