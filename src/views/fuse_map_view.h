#pragma once
// The GAL mode's main view: the fuse map of the current GAL kind as a grid,
// sixteen of its 71 rows at a time (64 product terms, then XOR, UES, AC1,
// TDIS and SYN/AC0), the header of input columns and the type line. While
// editing (settings.editorActive) the cursor keys and the mouse move over the
// fuses, and Space or a click inverts one.
//
// The adapter handling creates it when the GAL adapter is detected:
//   desktop->Insert(new FuseMapView(tv::Rect(0, 1, 80, 22)));
// It shows its text cursor with ShowCursor() when editor mode starts and hides
// it with HideCursor() when it ends (the view handles keys and clicks only
// while settings.editorActive is on), and redraws it with DrawView() after the
// fuse map, the kind or the type changed.
#include <cstdint>

#include "tv/view.h"

namespace vk {

class FuseMapView : public tv::View {
 public:
  // Selectable; 80 x 21, at the desktop's rows 1..21 unless told otherwise.
  // It starts at row 0 with the cursor on its first fuse.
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
  // The window moves by rows (negative: up) as far as the map goes; the
  // cursor keeps its place in the window: the mouse wheel.
  void ScrollRows(int rows);
  void HandleKey(std::uint16_t keyCode);
  void HandleClick(tv::Point where);

  // The window's first row (0 .. 55), the cursor's line in the window
  // (0 .. 15) and its fuse position in that row: the view's own, apart from
  // the buffer view's addresses.
  int topRow_ = 0;
  std::int16_t cursorRow_ = 0;
  std::int16_t cursorCol_ = 0;
};

}  // namespace vk
