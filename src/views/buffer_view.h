#pragma once
// The EPROM mode's main view: 256 bytes of the data buffer from its
// position's top as 16 lines of address, hex bytes and ASCII, with the type
// line of the current type and the " Datei: " line. While editing
// (settings.editorActive) the cursor keys, Page Up/Down, Home/End and the
// mouse move the position's cursor, and typed hex digits (hexMode) or
// characters are written straight into the buffer.
//
// The shell creates it with the desktop's bounds and the position it keeps
// for it while the view comes and goes (new BufferView(Rect(0, 0, 80, 23),
// position), inserted into the desktop), shows its text cursor with
// ShowCursor() when editor mode starts and hides it with HideCursor() when it
// ends, calls EntryModeChanged() after cmHexAscii toggled hexMode, and
// redraws it with DrawView() after the buffer, the file name, the type or the
// position changed. Every Draw() reads the position afresh, so a dialog that
// moves the editor (the address dialog) only sets it and redraws the view.
#include <cstdint>

#include "tv/view.h"

namespace vk {

// Where the buffer view stands: the window's first address, the cursor's
// address, and whether typing enters hex digits.
struct BufferPosition {
  std::int32_t top = 0;
  std::int32_t cursor = 0;
  bool hexMode = true;
};

class BufferView : public tv::View {
 public:
  // position must outlive the view. When its top does not frame the cursor,
  // the window opens on the 256-byte page that holds the cursor.
  BufferView(const tv::Rect& bounds, BufferPosition& position);

  BufferPosition& Position() const { return position_; }
  // Whether the first of a byte's two hex digits has been typed.
  bool EntryPending() const { return entryPending_; }

  void Draw() override;
  // Keys and clicks while editing; the events go on unhandled.
  void HandleEvent(tv::Event& event) override;
  // Hiding the cursor (editor mode ends) abandons a half-typed byte.
  void SetState(std::uint16_t flags, bool enable) override;

  // After hexMode changed: a half-typed byte is abandoned and the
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

  BufferPosition& position_;
  bool entryPending_ = false;
  std::uint8_t firstDigit_ = 0;  // value of the pending first hex digit
};

// The buffer view in the running program's desktop; none in GAL mode.
BufferView* CurrentBufferView();
// Redraws it; in GAL mode, where there is none, nothing happens.
void RedrawBufferView();

}  // namespace vk
