#pragma once
// History lists per history number, and the "▐↓▌" button beside an input
// line that drops down the list. The linked line's text is recorded when it
// loses the focus, when a button of the dialog is pressed (cmRecordHistory)
// and when the list is opened; empty texts are not recorded, a text already
// in the list moves to the top, each list keeps the 20 latest texts.
// The list opens on a click on the button or Down while the line has the
// focus: a framed list under the line, most recent text first; Enter, Space
// or a double click puts the focused text into the line (all selected), Esc
// closes it without a change.
// Colours: 1 arrow, 2 sides.
#include <cstdint>
#include <string>
#include <vector>

#include "tv/input_line.h"
#include "tv/view.h"

namespace vk::tv {

void HistoryAdd(std::uint16_t historyId, const std::string& text);
// Most recent first.
std::vector<std::string> HistoryList(std::uint16_t historyId);
void HistoryClear();

class History : public View {
 public:
  History(const Rect& bounds, InputLine* link, std::uint16_t historyId);

  InputLine* Link() const { return link_; }
  std::uint16_t HistoryId() const { return historyId_; }
  // Drops the list down and runs it modally in the owner.
  void Open();

  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 private:
  void Record();
  InputLine* link_;
  std::uint16_t historyId_;
};

}  // namespace vk::tv
