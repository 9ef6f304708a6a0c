#pragma once
// A group of marked items in columns (items per column = the height; the
// columns are as wide as the longest item + 6): each item drawn as
// " ( ) text" (radio buttons, marker "•") or " [ ] text" (check boxes,
// marker "X"), the text from column 5 of its column. Keys while focused:
// Up/Down/Left/Right move the focused item, Space presses it; an item's
// Alt-hot key (or plain hot key when the focused control left it) focuses and
// presses it; a click on an item focuses and presses it.
// Data block: the 16-bit value (2 bytes, little-endian).
// Colours: 1 normal, 2 focused item, 3 hot key, 4 hot key of the focused item, 5 disabled.
#include <string>
#include <vector>

#include "tv/view.h"

namespace vk::tv {

class Cluster : public View {
 public:
  Cluster(const Rect& bounds, std::vector<std::string> items);

  std::uint16_t Value() const { return value_; }
  // Loads the value as SetData does: the focus goes to the first marked item.
  void SetValue(std::uint16_t value);
  int FocusedItem() const { return sel_; }
  const std::vector<std::string>& Items() const { return items_; }

  std::size_t DataSize() const override { return 2; }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  Palette GetPalette() const override;

 protected:
  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  // Radio buttons follow the focus with their value.
  virtual void MovedTo(int item) { (void)item; }
  virtual const char* Icon() const = 0;  // five characters, marker at index 2
  virtual std::uint8_t Marker() const = 0;

  std::uint16_t value_ = 0;

 private:
  int Column(int item) const;
  int Row(int item) const { return item % std::max(1, Size().y); }
  int ItemAt(Point local) const;
  void MoveFocus(int item);
  // The text cursor on the focused item's marker.
  void CursorToFocus();
  // Focuses item, presses it and redraws.
  void PressItem(int item);

  std::vector<std::string> items_;
  int sel_ = 0;
};

}  // namespace vk::tv
