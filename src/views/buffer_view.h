#pragma once
// The EPROM mode's main view: 256 bytes of the data buffer from
// settings.editorTop as 16 lines of address, hex bytes and ASCII, with the
// type line of the current type and the " Datei: " line. While editing
// (settings.editorActive) the cursor keys, Page Up/Down, Home/End and the
// mouse move settings.editorCursor, and typed hex digits (settings.
// editorHexMode) or characters are written straight into the buffer.
//
// The shell creates it with the desktop's bounds (new BufferView(Rect(0, 0,
// 80, 23)), inserted into the desktop), shows its text cursor with
// ShowCursor() when editor mode starts and hides it with HideCursor() when it
// ends, calls EntryModeChanged() after cmHexAscii toggled editorHexMode, and
// redraws it with DrawView() after the buffer, the file name, the type or the
// editor position changed. Every Draw() reads editorTop and editorCursor
// afresh, so a dialog that moves the editor (the address dialog) only sets
// the two settings and redraws the view.
#include <cstdint>

#include "tv/view.h"

namespace vk {

class BufferView : public tv::View {
 public:
  // When editorTop does not frame the cursor (the fuse-map view keeps a row
  // number there), the window opens on the 256-byte page that holds the
  // cursor. A half-typed byte of an earlier view is dropped.
  explicit BufferView(const tv::Rect& bounds);

  void Draw() override;
  // Keys and clicks while editing; the events go on unhandled.
  void HandleEvent(tv::Event& event) override;
  // Hiding the cursor (editor mode ends) abandons a half-typed byte.
  void SetState(std::uint16_t flags, bool enable) override;

  // After editorHexMode changed: a half-typed byte is abandoned and the
  // cursor moves to the cursor byte's cell of the new entry mode.
  void EntryModeChanged();

 private:
  void DrawDataLine(int line, tv::DrawBuffer& row) const;
  // Writes the cursor address, scrolls the window when the cursor left it,
  // and puts the text cursor on the cursor byte's cell.
  void PlaceCursor();
  // Rewrites the hex digits and the character of the cursor byte.
  void RedrawCursorByte();
  void AbandonEntry();
  void PageUp();
  void PageDown();
  // The window and the cursor move together by lines (negative: up), as far
  // as the buffer goes: the mouse wheel.
  void ScrollLines(int lines);
  void HandleKey(std::uint16_t keyCode);
  void HandleClick(tv::Point where);

  std::uint8_t firstDigit_ = 0;  // value of the pending first hex digit
};

// Redraws the buffer view in the running program's desktop; in GAL mode,
// where there is none, nothing happens.
void RedrawBufferView();

}  // namespace vk
