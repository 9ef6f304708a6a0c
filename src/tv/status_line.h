#pragma once
// The status line: keys shown as " ~E~ditor " items from the left, each with
// its key code and command; a line one column too wide for its view starts
// without the first item's leading blank, and an item that does not fit is
// not drawn. A key press (Program::GetEvent routes key presses here first,
// except while a dialog runs modally) or a click where an item is drawn
// issues its command while the command is enabled; disabled items are
// greyed. Replace the whole line at run time by removing it from the program,
// deleting it and inserting another.
// Colours (application entries): 1 normal, 2 disabled, 3 hot key.
#include <string>
#include <vector>

#include "tv/view.h"

namespace vk::tv {

struct StatusItem {
  std::string text;  // "~E~ditor"; an empty text makes a key without an item on the screen
  std::uint16_t keyCode = 0;
  std::uint16_t command = 0;
};

class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusItem> items);

  const std::vector<StatusItem>& Items() const { return items_; }
  // The item under column x (view coordinates), or nullptr.
  const StatusItem* ItemAt(int x) const;

  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 private:
  // The column of the first item's leading blank (-1: left off).
  int FirstColumn() const;
  std::vector<StatusItem> items_;
};

}  // namespace vk::tv
