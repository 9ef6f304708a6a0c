#pragma once
// A one-line text field. The text (CP437) is drawn from column 1 and scrolls
// to keep the cursor in view; "◄" / "►" in the first / last column show text
// beyond the edges. Keys while focused: characters (0x20..0xFF) insert, or in
// overwrite mode (Ins toggles) replace; Left, Right, Home, End; Backspace and
// Del delete a character or the selected text; Ctrl-Y clears. Typing is
// refused once the text holds MaxLen characters. A typed character replaces
// a selected text. Gaining the focus and SetData select the whole text; a
// click places the cursor, a double click selects all, dragging selects.
//
// Data block: the text as a length-prefixed string: one length byte and
// MaxLen bytes (DataSize MaxLen + 1) when MaxLen <= 255; for longer lines
// (paths) a 16-bit little-endian length and MaxLen bytes (MaxLen + 2).
// GetData writes the length and the characters and leaves the rest of the
// field as it was.
// Colours: 1 normal, 2 focused, 3 selected text, 4 arrows.
#include <string>

#include "tv/view.h"

namespace vk::tv {

class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int maxLen);

  int MaxLen() const { return maxLen_; }
  const std::string& Text() const { return text_; }
  // Sets the text as it is (a program text may be longer than MaxLen, which
  // limits typing only); the cursor goes to its end, nothing is selected.
  void SetText(const std::string& text);
  // Selects the whole text (cursor at the end), or nothing (cursor at 0).
  void SelectAll(bool enable);
  bool HasSelection() const { return selStart_ < selEnd_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  int CursorPos() const { return curPos_; }
  int FirstPos() const { return firstPos_; }

  std::size_t DataSize() const override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  Palette GetPalette() const override;

 private:
  int LengthBytes() const { return maxLen_ <= 255 ? 1 : 2; }
  int Visible() const { return std::max(0, Size().x - 2); }
  void DeleteSelection();
  void AdjustFirst();
  int PosFromMouse(Point global) const;

  std::string text_;
  int maxLen_;
  int curPos_ = 0;
  int firstPos_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
};

}  // namespace vk::tv
