#pragma once
// What the EPROM and GAL operations show while they run, and where they look
// for the operator's abort. The operation dialogs implement it with their log
// and status views, the batch program with its progress bar and report, tests
// with a recorder. The operations hold no pointer to a view. It lies below
// both eprom/ and gal/, beside the card they drive.
#include <cstdint>
#include <string>

#include "platform/resize_signal.h"

namespace vk {

// A front end with a terminal: it shows all of the screen again when the
// terminal has changed its size during an operation (asked between
// locations, so it must not touch the card).
class ScreenHook {
 public:
  virtual ~ScreenHook() = default;
  virtual void ShowScreen() = 0;
};

class OperationReport {
 public:
  virtual ~OperationReport() = default;
  // Socket s (1 .. 8): progress 0, message and detail empty, redrawn.
  virtual void ResetLog(int socket) = 0;
  // Texts are CP437, at most 40 characters; a leading "$" means blinking.
  virtual void SetMessage(int socket, const std::string& text) = 0;
  virtual void SetDetail(int socket, const std::string& text) = 0;
  // One more progress step of the socket's bar, redrawn.
  virtual void AdvanceProgress(int socket) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  // Takes one event from the operator's input (consumed whatever it is) and
  // answers whether it asks for an abort (Esc, or a click on the face of the
  // abort button).
  virtual bool TakeAbortEvent() = 0;
  // The terminal the operation is shown on; none without one.
  virtual ScreenHook* Screen() { return nullptr; }
  // A GAL read has refilled the fuse map: whatever shows it redraws.
  virtual void FuseMapChanged() {}
  // An EPROM read has written into the data buffer: whatever shows it redraws.
  virtual void BufferChanged() {}
  // A location of a programming pass has had its pulse train (n pulses, the
  // over-programming pulse not counted): the batch program's histogram.
  virtual void LocationPulsed(std::uint32_t /*epromAddress*/, std::uint16_t /*pulses*/) {}
};

// Asked between locations and rows: a change of the terminal's size has the
// screen shown again at once. One load while nothing changed.
inline void ShowScreenOnResize(OperationReport& report) {
  if (!platform::ScreenResizePending()) return;
  if (ScreenHook* screen = report.Screen()) screen->ShowScreen();
}

}  // namespace vk
