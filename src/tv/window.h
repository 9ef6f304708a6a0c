#pragma once
// A framed group with a title. The frame is its first child; the interior
// starts at (1, 1). Tab / Shift-Tab move the focus between its selectable
// children; cmClose closes it (a modal window turns cmClose into cmCancel).
// A window is active (double frame) while it is selected in its owner.
#include <string>

#include "tv/frame.h"
#include "tv/group.h"

namespace vk::tv {

constexpr std::uint8_t wfMove = 0x01, wfClose = 0x04;

class Window : public Group {
 public:
  enum class Colour { kBlue, kCyan };

  Window(const Rect& bounds, const std::string& title, Colour colour = Colour::kBlue);

  const std::string& Title() const { return title_; }
  Frame* GetFrame() const { return frame_; }
  std::uint8_t flags = wfMove | wfClose;

  // Moves the window with the mouse while the button is held (event is the press).
  void DragWindow(Event& event);
  // Takes the window out of its owner and deletes it (not for a modal window).
  virtual void Close();

  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  Palette GetPalette() const override;

 private:
  std::string title_;
  Colour colour_;
  Frame* frame_;
};

}  // namespace vk::tv
