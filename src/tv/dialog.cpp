/*
 * Turns Esc, Enter and the closing commands into the end of a modal run. Keys are cleared and put
 * back into the queue as a command or broadcast, so they reach the controls and a derived dialog
 * by the usual routing before EndModal is called.
 */
#include "tv/dialog.h"

#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kDialogPalette[] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                                           40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55};
}  // namespace

Dialog::Dialog(const Rect& bounds, const std::string& title) : Window(bounds, title) {}

Palette Dialog::GetPalette() const { return Palette(kDialogPalette); }

void Dialog::HandleEvent(Event& event) {
  // The controls see the event first; one that clears Enter or Esc keeps it from the dialog.
  Window::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEsc) {
      ClearEvent(event);
      PutEvent(Event::Command(cmCancel));
    } else if (event.keyDown.keyCode == kbEnter) {
      ClearEvent(event);
      PutEvent(Event::Broadcast(cmDefault));
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        // A dialog that is not modal leaves the command uncleared for its caller.
        if (state & sfModal) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      case cmQuit:
        // The program is ending (a termination signal): the dialog is abandoned.
        if (state & sfModal) {
          EndModal(cmCancel);
          ClearEvent(event);
        }
        break;
      default: break;
    }
  }
}

}  // namespace vk::tv
