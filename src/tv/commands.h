#pragma once
// The framework's commands and broadcasts, and the set of enabled commands.
// The program's own commands start at 100.
#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace vk::tv {

// Commands (evCommand).
constexpr std::uint16_t cmValid = 0;  // Valid(cmValid): "is the new view usable?"
constexpr std::uint16_t cmQuit = 1;   // ends Program::Run
constexpr std::uint16_t cmError = 2;
constexpr std::uint16_t cmMenu = 3;   // opens the menu bar (F10)
constexpr std::uint16_t cmClose = 4;  // the close box of a window; a modal window turns it into cmCancel
constexpr std::uint16_t cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13;
constexpr std::uint16_t cmDefault = 14;  // broadcast by a dialog on Enter: the default button answers

// Broadcasts (evBroadcast); infoPtr is the sending view unless said otherwise.
constexpr std::uint16_t cmReceivedFocus = 50;      // a view got the focus (to its owner)
constexpr std::uint16_t cmReleasedFocus = 51;      // a view lost the focus (to its owner)
constexpr std::uint16_t cmCommandSetChanged = 52;  // enabled commands changed (menu, status line redraw)
constexpr std::uint16_t cmScrollBarChanged = 53;   // a scroll bar's value changed
constexpr std::uint16_t cmScrollBarClicked = 54;   // a scroll bar was clicked
constexpr std::uint16_t cmListItemSelected = 56;   // a list viewer's item was chosen (double click, Space)
constexpr std::uint16_t cmRecordHistory = 60;      // history views record their input line's text
constexpr std::uint16_t cmGrabDefault = 61;        // a focused button takes the Enter key
constexpr std::uint16_t cmReleaseDefault = 62;     // ... and gives it back

// A set of commands, 0..65535. Disabled commands are greyed in menus and
// status lines and never issued by them or by buttons.
class CommandSet {
 public:
  CommandSet() = default;
  CommandSet(std::initializer_list<std::uint16_t> commands) {
    for (auto c : commands) bits_.set(c);
  }
  bool Has(std::uint16_t c) const { return bits_.test(c); }
  void Enable(std::uint16_t c) { bits_.set(c); }
  void Disable(std::uint16_t c) { bits_.reset(c); }
  void Enable(const CommandSet& s) { bits_ |= s.bits_; }
  void Disable(const CommandSet& s) { bits_ &= ~s.bits_; }
  void EnableAll() { bits_.set(); }
  bool operator==(const CommandSet&) const = default;

 private:
  std::bitset<65536> bits_;
};

}  // namespace vk::tv
