#pragma once
// The GAL mode's main view: the fuse map of the current GAL kind as a grid,
// sixteen of its 71 rows at a time (64 product terms, then XOR, UES, AC1,
// TDIS and SYN/AC0), the header of input columns and the type line. While
// editing (settings.editorActive) the cursor keys and the mouse move over the
// fuses, and Space or a click inverts one.
//
// The shell creates it in GAL mode (new FuseMapView, inserted into the
// desktop), shows its text cursor with ShowCursor() when editor mode starts
// and hides it with HideCursor() when it ends, and redraws it with DrawView()
// after the fuse map, the kind or the type changed.
#include <cstdint>

#include "tv/view.h"

namespace vk {

// The cursor's line in the window (0..15) and its fuse position in that row.
extern std::int16_t fuseCursorRow;
extern std::int16_t fuseCursorCol;

class FuseMapView : public tv::View {
 public:
  // Desktop rows 1..21, full width. editorTop, which the buffer view uses for
  // addresses, starts again at row 0, and the cursor at (0, 0).
  FuseMapView();

  void Draw() override;
  // Keys and clicks while editing; the events go on unhandled.
  void HandleEvent(tv::Event& event) override;

 private:
  void DrawFuseRow(int line);
  void DrawTypeLine();
  void PlaceCursor();
  // Rewrites the cursor's cell, inverting its fuse first when asked.
  void UpdateCell(bool invert);
  // After a UES fuse changed: the UES text and the type line that shows it.
  void UesChanged();
  void PageUp();
  void PageDown();
  void HandleKey(std::uint16_t keyCode);
  void HandleClick(tv::Point where);
};

}  // namespace vk
