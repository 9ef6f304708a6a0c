#pragma once
// The base of everything on the screen. A view owns a rectangle in its owner's
// coordinates, draws itself into the program's ScreenBuffer (clipped to its
// bounds, to its owners and under the views above it), takes events, answers
// Valid(command) and exchanges its value through a raw data block.
//
// Life cycle: create with `new`, insert into a Group (the group then owns and
// deletes it; Group::Add<T>(args...) does both). A view is drawn only while it
// is inserted, directly or through its owners, into the running Program and
// every owner is visible. Draw() writes the whole view; DrawView() calls Draw()
// when the view can be seen: call DrawView() after changing what a view shows.
//
// Colours: GetColor(n) maps colour index n through the palette chain (see
// palette.h) to an attribute. Write functions take attributes:
//   WriteStr(0, 0, text, GetColor(1));            // normal colour
//   WriteStr(0, 0, text, GetColor(1) | kBlinkBit);
#include <cstddef>
#include <cstdint>
#include <string>

#include "tv/commands.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/palette.h"

namespace vk::tv {

class Group;

// State flags (View::state).
constexpr std::uint16_t sfVisible = 0x0001;    // shown (default on)
constexpr std::uint16_t sfCursorVis = 0x0002;  // the view's text cursor is shown when it is focused
constexpr std::uint16_t sfCursorIns = 0x0004;  // block cursor (overwrite mode)
constexpr std::uint16_t sfActive = 0x0010;     // inside the active window
constexpr std::uint16_t sfSelected = 0x0020;   // the current view of its owner
constexpr std::uint16_t sfFocused = 0x0040;    // selected, and every owner selected up to the program
constexpr std::uint16_t sfDragging = 0x0080;   // being moved with the mouse
constexpr std::uint16_t sfDisabled = 0x0100;
constexpr std::uint16_t sfModal = 0x0200;  // running in ExecView

// Option flags (View::options).
constexpr std::uint16_t ofSelectable = 0x0001;   // can take the focus (Tab, click)
constexpr std::uint16_t ofTopSelect = 0x0002;    // selecting it brings it to the top (windows)
constexpr std::uint16_t ofFirstClick = 0x0004;   // the click that selects it is also handled by it
constexpr std::uint16_t ofPreProcess = 0x0010;   // sees focused events before the focused view
constexpr std::uint16_t ofPostProcess = 0x0020;  // sees focused events the focused view left
constexpr std::uint16_t ofValidate = 0x0400;     // Valid(cmReleasedFocus) is asked before it loses the focus
constexpr std::uint16_t ofCenterX = 0x0100;      // centred horizontally when inserted
constexpr std::uint16_t ofCenterY = 0x0200;      // centred vertically when inserted
constexpr std::uint16_t ofCentered = ofCenterX | ofCenterY;

class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // --- geometry ---------------------------------------------------------
  Rect Bounds() const { return bounds_; }  // in the owner's coordinates
  Rect Extent() const { return Rect(0, 0, bounds_.Width(), bounds_.Height()); }
  Point Origin() const { return bounds_.a; }
  Point Size() const { return {bounds_.Width(), bounds_.Height()}; }
  // Sets the bounds without drawing (before insertion, or inside Locate).
  void SetBounds(const Rect& r) { bounds_ = r; }
  // Moves/resizes an inserted view and redraws what it uncovers and itself.
  void Locate(const Rect& r);
  Point MakeGlobal(Point local) const;  // view -> screen coordinates
  Point MakeLocal(Point global) const;  // screen -> view coordinates
  bool MouseInView(Point global) const { return Extent().Contains(MakeLocal(global)); }

  // --- state and options ------------------------------------------------
  std::uint16_t state = sfVisible;
  std::uint16_t options = 0;
  // Event kinds the view wants; positional events other than mouse-down and
  // the wheel only reach views that ask for them (mouse tracking uses
  // MouseEvent instead).
  std::uint16_t eventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;

  bool GetState(std::uint16_t flags) const { return (state & flags) == flags; }
  // Views override to react (redraw on focus, ...); call the base first.
  virtual void SetState(std::uint16_t flags, bool enable);
  void Show();
  void Hide();
  bool IsFocused() const { return (state & sfFocused) != 0; }
  bool IsSelected() const { return (state & sfSelected) != 0; }

  Group* Owner() const { return owner_; }

  // --- drawing ----------------------------------------------------------
  virtual void Draw();  // default: the whole view blank in colour 1
  void DrawView();
  // True when the view and all its owners are visible inside the running program.
  bool Exposed() const;
  virtual Palette GetPalette() const { return {}; }  // no palette of its own
  std::uint8_t GetColor(int index) const;

  void WriteChar(int x, int y, std::uint8_t ch, std::uint8_t attr, int count = 1);
  void WriteStr(int x, int y, const std::string& text, std::uint8_t attr);
  // The first w cells of line, written to rows y .. y+h-1.
  void WriteLine(int x, int y, int w, int h, const DrawBuffer& line);
  // w x h cells, row after row.
  void WriteBuf(int x, int y, int w, int h, const Cell* cells);

  // --- text cursor (shown where the focused view puts it) -----------------
  void SetCursor(int x, int y) { cursor_ = {x, y}; }
  Point Cursor() const { return cursor_; }
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void NormalCursor() { SetState(sfCursorIns, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }

  // --- events -----------------------------------------------------------
  // Base behaviour: a mouse press on a selectable view that is not selected
  // selects it, and is consumed unless ofFirstClick is set. Call it first.
  virtual void HandleEvent(Event& event);
  void ClearEvent(Event& event);
  // The program's event queue (Program::GetEvent / PutEvent).
  virtual void GetEvent(Event& event);
  virtual void PutEvent(const Event& event);
  // Mouse tracking while the button is held: waits for the next event of a
  // kind in mask (evMouseMove, evMouseAuto); returns false at the release
  // (event is then the evMouseUp).
  bool MouseEvent(Event& event, std::uint16_t mask);

  // --- modal run and validation ------------------------------------------
  virtual std::uint16_t Execute() { return cmCancel; }
  // Ends the innermost modal run that this view belongs to.
  virtual void EndModal(std::uint16_t command);
  // May the view close with command (cmValid: is it usable at all)?
  virtual bool Valid(std::uint16_t command);

  // --- data exchange ------------------------------------------------------
  virtual std::size_t DataSize() const { return 0; }
  virtual void GetData(void* record);
  virtual void SetData(const void* record);

  // --- focus --------------------------------------------------------------
  // Makes the view its owner's current view (no validation).
  void Select();
  // Makes the view focused up to the program, asking an ofValidate current
  // view first; false when that refused.
  bool Focus();

  // --- commands (program-wide command set) --------------------------------
  static bool CommandEnabled(std::uint16_t command);
  static void EnableCommand(std::uint16_t command);
  static void DisableCommand(std::uint16_t command);
  static void EnableCommands(const CommandSet& commands);
  static void DisableCommands(const CommandSet& commands);
  // Back to every command enabled (a new program starts so).
  static void ResetCommands();
  // Set when the enabled commands changed; Program::Idle broadcasts
  // cmCommandSetChanged and clears it.
  static bool commandSetChanged;

 protected:
  // Is the key event the hot key of a "~x~" text? Alt-x always; the plain
  // letter only in the owner's post-process phase, i.e. when the focused view
  // left the key alone.
  bool IsHotKey(const Event& event, const std::string& text) const;

 private:
  friend class Group;
  void WriteCells(int x, int y, const Cell* cells, int n);

  Group* owner_ = nullptr;
  Rect bounds_;
  Point cursor_;
};

// Sends a message event straight to receiver's HandleEvent; returns the
// infoPtr the receiver left when it cleared the event (the answering view by
// convention), else nullptr.
void* Message(View* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

}  // namespace vk::tv
