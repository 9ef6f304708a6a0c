#pragma once
// A push button: face of (width - 1) x (height - 1) cells with the centred
// "~x~" title, and a shadow in the last column and row. Pressing (a click
// released on it, Space while focused, its Alt-hot key, the plain hot key when
// the focused control left the key, or Enter/cmDefault while it is the
// default) issues its command as an evCommand (bfBroadcast: as a broadcast to
// its owner), unless the command is disabled; a disabled command greys it.
// A focused normal button takes the Enter key from the default button.
// Colours: 1 normal, 2 default, 3 focused, 4 disabled, 5 hot key, 6 shadow.
#include <string>

#include "tv/view.h"

namespace vk::tv {

constexpr std::uint8_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04;

class Button : public View {
 public:
  Button(const Rect& bounds, const std::string& title, std::uint16_t command, std::uint8_t flags = bfNormal);

  const std::string& Title() const { return title_; }
  std::uint16_t Command() const { return command_; }
  bool IsDefault() const { return amDefault_; }
  // Takes (or gives back) the Enter key for a normal button.
  void MakeDefault(bool enable);
  virtual void Press();

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  Palette GetPalette() const override;

 private:
  void DrawFace(bool down);
  std::string title_;
  std::uint16_t command_;
  std::uint8_t flags_;
  bool amDefault_;
  bool enabled_;
};

}  // namespace vk::tv
