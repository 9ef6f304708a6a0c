#pragma once
// The GAL mode's main view: the fuse map of the current GAL kind as a grid,
// sixteen of its 71 rows at a time (64 product terms, then XOR, UES, AC1,
// TDIS and SYN/AC0), the header of input columns and the type line. While
// editing (settings.editorActive) the cursor keys and the mouse move over the
// fuses, and Space or a click inverts one.
//
// The adapter handling creates it when the GAL adapter is detected:
//   ResetFuseCursor();
//   desktop->Insert(new FuseMapView(tv::Rect(0, 1, 80, 22)));
// It shows its text cursor with ShowCursor() when editor mode starts and hides
// it with HideCursor() when it ends (the view handles keys and clicks only
// while settings.editorActive is on), and redraws it with DrawView() after the
// fuse map, the kind or the type changed.
#include <cstdint>

#include "tv/view.h"

namespace vk {

// The cursor's line in the window (0..15) and its fuse position in that row.
extern std::int16_t fuseCursorRow;
extern std::int16_t fuseCursorCol;

// Both cursor counters back to 0: the cursor on the first fuse of the
// window's first row.
void ResetFuseCursor();

class FuseMapView : public tv::View {
 public:
  // Selectable; 80 x 21, at the desktop's rows 1..21 unless told otherwise.
  // editorTop, which the buffer view uses for addresses, starts again at row
  // 0, and the cursor at (0, 0). Later, an editorTop outside 0..55 (an
  // address set while the view exists) is taken as row 0 at the next draw or
  // event.
  explicit FuseMapView(const tv::Rect& bounds = tv::Rect(0, 1, 80, 22));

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
  void KeepTopInRange();
};

}  // namespace vk
