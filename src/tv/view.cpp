#include "tv/view.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "tv/group.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::tv {

namespace {
// Built on first use with every command enabled, so it does not depend on the order in which
// static objects are initialised.
CommandSet& CurrentCommands() {
  static CommandSet commands = [] {
    CommandSet s;
    s.EnableAll();
    return s;
  }();
  return commands;
}
}  // namespace

bool View::commandSetChanged = false;

View::View(const Rect& bounds) : bounds_(bounds) {}

// By the time this runs the derived parts are already destroyed, so a virtual call on this view
// from Remove would reach only View's own versions.
View::~View() {
  if (owner_ != nullptr) owner_->Remove(this);
}

void View::Locate(const Rect& r) {
  if (r == bounds_) return;
  bounds_ = r;
  // The owner is redrawn, not just this view, because the area it left must be painted again too.
  if (owner_ != nullptr) owner_->DrawView();
}

// Adds the origin of the view itself and of each owner. With the root at (0, 0), a view at (2, 1)
// in a window at (10, 5) turns local (0, 0) into (12, 6).
Point View::MakeGlobal(Point local) const {
  for (const View* v = this; v != nullptr; v = v->owner_) local = local + v->bounds_.a;
  return local;
}

Point View::MakeLocal(Point global) const {
  for (const View* v = this; v != nullptr; v = v->owner_) global = global - v->bounds_.a;
  return global;
}

void View::SetState(std::uint16_t flags, bool enable) {
  std::uint16_t before = state;
  if (enable)
    state |= flags;
  else
    state &= static_cast<std::uint16_t>(~flags);
  // Selection turns into focus only below a focused owner. The nested call is virtual, so
  // overrides see the focus change as a call of its own.
  if ((flags & sfSelected) && owner_ != nullptr && owner_->IsFocused()) SetState(sfFocused, enable);
  if ((flags & sfFocused) && ((before ^ state) & sfFocused) && owner_ != nullptr)
    Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  // A shown view can paint itself, but a hidden one is no longer exposed, so its owner has to
  // repaint the place.
  if ((flags & sfVisible) && ((before ^ state) & sfVisible) && owner_ != nullptr) {
    if (enable)
      DrawView();
    else
      owner_->DrawView();
  }
}

void View::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void View::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

void View::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', GetColor(1), Size().x);
  WriteLine(0, 0, Size().x, Size().y, b);
}

void View::DrawView() {
  if (Exposed()) Draw();
}

// Says nothing about being covered by siblings or lying outside an owner; WriteCells deals with
// that. A tree whose root is not the running program is never exposed.
bool View::Exposed() const {
  Program* program = Program::Current();
  if (program == nullptr) return false;
  const View* v = this;
  for (; v->owner_ != nullptr; v = v->owner_)
    if (!(v->state & sfVisible)) return false;
  return v == program && (v->state & sfVisible);
}

// Each palette's entry is the index into the next palette up; views with an empty palette are
// skipped. If entry 3 here is 7, the next palette's entry 7 is looked up, and the value left after
// the root is the attribute. An index out of range or a zero entry gives the error attribute.
std::uint8_t View::GetColor(int index) const {
  if (index <= 0 || index > 255) return kErrorAttribute;
  for (const View* v = this; v != nullptr; v = v->owner_) {
    Palette p = v->GetPalette();
    if (p.empty()) continue;
    if (index > static_cast<int>(p.size())) return kErrorAttribute;
    index = p[index - 1];
    if (index == 0) return kErrorAttribute;
  }
  return static_cast<std::uint8_t>(index);
}

void View::WriteCells(int x, int y, const Cell* cells, int n) {
  if (y < 0 || y >= Size().y || !Exposed()) return;
  const Point origin = MakeGlobal({0, 0});
  const int gy = origin.y + y;
  // The row's cells that are this view's to write: inside every owner and
  // not under a later visible sibling at any level. Worked out once per row
  // as a span and the sibling ranges that cover it, not cell by cell.
  int lo = origin.x + std::max(x, 0), hi = origin.x + std::min(x + n, Size().x);
  std::vector<std::pair<int, int>> covered;
  // Climbing level by level also catches windows that cover an owner rather than the view itself.
  // The span only ever shrinks, and the walk stops once it is empty.
  for (const View* v = this; v->owner_ != nullptr && lo < hi; v = v->owner_) {
    const Group* o = v->owner_;
    const Point oo = o->MakeGlobal({0, 0});
    const int ly = gy - oo.y;
    if (ly < 0 || ly >= o->Size().y) return;
    lo = std::max(lo, oo.x);
    hi = std::min(hi, oo.x + o->Size().x);
    const auto& kids = o->Children();
    // Children later in the list lie on top, so the search starts just after the view or owner
    // reached.
    auto it = std::find(kids.begin(), kids.end(), v);
    if (it != kids.end()) ++it;
    for (; it != kids.end(); ++it) {
      const View* s = *it;
      if ((s->state & sfVisible) && ly >= s->bounds_.a.y && ly < s->bounds_.b.y)
        covered.emplace_back(oo.x + s->bounds_.a.x, oo.x + s->bounds_.b.x);
    }
  }
  ScreenBuffer& screen = Program::Current()->Screen();
  for (int gx = lo; gx < hi; ++gx) {
    const bool hidden = std::any_of(covered.begin(), covered.end(),
                                    [gx](const std::pair<int, int>& c) { return gx >= c.first && gx < c.second; });
    // The index undoes both offsets, so clipping on the left skips source cells. With origin 10, x
    // = -2 and n = 5, columns 10 to 12 take cells 2 to 4.
    if (!hidden) screen.Put(gx, gy, cells[gx - origin.x - x]);
  }
}

void View::WriteChar(int x, int y, std::uint8_t ch, std::uint8_t attr, int count) {
  if (count <= 0) return;
  std::vector<Cell> cells(count, Cell{ch, attr});
  WriteCells(x, y, cells.data(), count);
}

// One byte makes one cell, so the text must be in the screen's single-byte character set.
void View::WriteStr(int x, int y, const std::string& text, std::uint8_t attr) {
  std::vector<Cell> cells;
  for (char c : text) cells.push_back(Cell{static_cast<std::uint8_t>(c), attr});
  WriteCells(x, y, cells.data(), static_cast<int>(cells.size()));
}

void View::WriteLine(int x, int y, int w, int h, const DrawBuffer& line) {
  w = std::min(w, line.Width());
  for (int row = 0; row < h; ++row) WriteCells(x, y + row, line.data(), w);
}

// The caller must supply w * h cells: w is also the distance between rows in the source, whatever
// part of it is clipped.
void View::WriteBuf(int x, int y, int w, int h, const Cell* cells) {
  for (int row = 0; row < h; ++row) WriteCells(x, y + row, cells + row * w, w);
}

void View::HandleEvent(Event& event) {
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
    // Focus runs first, so a click is consumed when the focus change is refused, even with
    // ofFirstClick set.
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
  }
}

void View::ClearEvent(Event& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

void View::GetEvent(Event& event) {
  if (Program* p = Program::Current())
    p->GetEvent(event);
  else
    event.what = evNothing;
}

void View::PutEvent(const Event& event) {
  if (Program* p = Program::Current()) p->PutEvent(event);
}

// Events that are neither the release nor in the mask are taken from the queue and dropped. The
// wait happens only when nothing was pending.
bool View::MouseEvent(Event& event, std::uint16_t mask) {
  for (;;) {
    GetEvent(event);
    if (event.what == evMouseUp) return false;
    if (event.what & mask) return true;
    if (event.what == evNothing) Program::Current()->WaitForEvent();
  }
}

void View::EndModal(std::uint16_t command) {
  if (owner_ != nullptr) owner_->EndModal(command);
}

bool View::Valid(std::uint16_t) { return true; }

void View::GetData(void*) {}
void View::SetData(const void*) {}

void View::Select() {
  if (!(options & ofSelectable) || owner_ == nullptr) return;
  if (options & ofTopSelect) owner_->MakeTop(this);
  owner_->SetCurrent(this);
}

bool View::Focus() {
  if (owner_ == nullptr) return true;
  // Already current here, so no sibling has to give up the focus and only the owners need it.
  if (state & (sfSelected | sfModal)) return owner_->Focus();
  if (!owner_->Focus()) return false;
  View* cur = owner_->Current();
  if (cur != nullptr && (cur->options & ofValidate) && !cur->Valid(cmReleasedFocus)) return false;
  Select();
  return true;
}

bool View::IsHotKey(const Event& event, const std::string& text) const {
  const char c = HotKey(text);
  if (c == 0) return false;
  if (AltCode(c) == event.keyDown.keyCode) return true;
  // The typed character is upper-cased first, so x and X both match a hot key X.
  return owner_ != nullptr && owner_->CurrentPhase() == Group::Phase::kPostProcess &&
         std::toupper(event.CharCode()) == static_cast<unsigned char>(c);
}

bool View::CommandEnabled(std::uint16_t command) { return CurrentCommands().Has(command); }

void View::EnableCommand(std::uint16_t command) {
  if (!CurrentCommands().Has(command)) commandSetChanged = true;
  CurrentCommands().Enable(command);
}

void View::DisableCommand(std::uint16_t command) {
  if (CurrentCommands().Has(command)) commandSetChanged = true;
  CurrentCommands().Disable(command);
}

void View::EnableCommands(const CommandSet& commands) {
  CommandSet before = CurrentCommands();
  CurrentCommands().Enable(commands);
  // Comparing whole sets means that enabling commands which were already enabled does not raise
  // the flag.
  if (!(before == CurrentCommands())) commandSetChanged = true;
}

void View::DisableCommands(const CommandSet& commands) {
  CommandSet before = CurrentCommands();
  CurrentCommands().Disable(commands);
  if (!(before == CurrentCommands())) commandSetChanged = true;
}

void View::ResetCommands() {
  CurrentCommands().EnableAll();
  commandSetChanged = true;
}

void* Message(View* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  Event e;
  e.what = what;
  e.message.command = command;
  e.message.infoPtr = infoPtr;
  receiver->HandleEvent(e);
  // ClearEvent stores the clearing view in infoPtr, which is how the sender learns who answered.
  return e.what == evNothing ? e.message.infoPtr : nullptr;
}

}  // namespace vk::tv
