#pragma once
// The dialog of the four EPROM chip commands: the chip range, the buffer
// start, the Modus or the gang sockets, the operation log. "~S~tart" checks
// the range and runs the operation inside the dialog, which stays open for
// the next start until "~A~bbruch", Esc or its close box.
#include <array>
#include <cstdint>

#include "eprom/console/log_view.h"
#include "eprom/range_check.h"
#include "inputs/hex_input_line.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/radio_buttons.h"

namespace vk {

class EpromOperationDialog : public tv::Dialog {
 public:
  // startCommand: cmStartBlankTest, cmStartRead, cmStartVerify or
  // cmStartProgram; it names the dialog and is the command of "~S~tart".
  // The layout is that of the fitted adapter (settings).
  explicit EpromOperationDialog(std::uint16_t startCommand);

  void HandleEvent(tv::Event& event) override;
  // cmCancel and cmValid pass unchecked; any other command first runs the
  // range checks, then the input lines' own.
  bool Valid(std::uint16_t command) override;

  // What the fields hold now.
  EpromEntry Entry() const;

  const std::uint16_t startCommand;
  HexInputLine* epromStartInput;
  HexInputLine* epromEndInput;
  HexInputLine* bufferStartInput = nullptr;  // not in the blank test
  tv::CheckBoxes* socketBoxes = nullptr;     // gang adapter only
  tv::RadioButtons* modeButtons = nullptr;   // standard and gang adapter only
  std::array<LogView*, 8> logs{};            // socket 1 .. 8; only logs[0] outside the gang layout
  StatusView* statusView;

 private:
  tv::Button* abortButton_ = nullptr;   // "~A~bbruch", where the abort poll takes clicks
  StatusView* gangProgress_ = nullptr;  // the gang layout's percentage and time left
};

// Builds the dialog for startCommand, lets the program check it, runs it
// modally on the desktop and disposes of it.
void RunEpromOperationDialog(std::uint16_t startCommand);

}  // namespace vk
