/*
 * Ties the view tree to the driver: GetEvent pulls input in, HandleEvent ends the loop on cmQuit,
 * and Flush sends out what the views drew into the screen buffer. Events queued by PutEvent come
 * before driver input; idle work runs when neither has one, and WaitForEvent shows its result
 * before sleeping. Construct first, then call Init, then Run.
 */
#include "tv/program.h"

#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace vk::tv {

Program* Program::current_program_ = nullptr;

Program::Program(Driver& driver)
    : Group(Rect(0, 0, driver.Screen().Width(), driver.Screen().Height())), driver_(driver) {
  current_program_ = this;
  View::ResetCommands();
  state |= sfSelected | sfFocused | sfActive;
}

Program::~Program() {
  if (current_program_ == this) current_program_ = nullptr;
}

// A separate step because virtual hooks called from the base constructor would not reach a derived
// class. On an 80 x 25 screen the bounds are row 0, row 24 and rows 1 to 23, the lower edge being
// exclusive.
void Program::Init() {
  int w = Size().x, h = Size().y;
  menuBar_ = InitMenuBar(Rect(0, 0, w, 1));
  StatusLine* statusLine = InitStatusLine(Rect(0, h - 1, w, h));
  desktop_ = InitDesktop(Rect(0, 1, w, h - 1));
  if (menuBar_ != nullptr) Insert(menuBar_);
  if (statusLine != nullptr) Insert(statusLine);
  if (desktop_ != nullptr) Insert(desktop_);
  Redraw();
}

Desktop* Program::InitDesktop(const Rect& bounds) { return new Desktop(bounds); }
MenuBar* Program::InitMenuBar(const Rect&) { return nullptr; }
StatusLine* Program::InitStatusLine(const Rect&) { return nullptr; }

void Program::Run() { Execute(); }

StatusLine* Program::GetStatusLine() const {
  for (View* v : Children())
    if (auto* s = dynamic_cast<StatusLine*>(v)) return s;
  return nullptr;
}

void Program::GetEvent(Event& event) {
  // Queued events return before the status line sees them, so a key put back with PutEvent is not
  // turned into a command here.
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return;
  }
  if (!driver_.Poll(event)) {
    event = Event{};
    Idle();
    return;
  }
  // While a dialog runs modally its own hot keys count, not the status
  // line's, whose commands act on the desktop behind it.
  StatusLine* statusLine = GetStatusLine();
  if (statusLine == nullptr || ModalViewRunning()) return;
  if (event.what == evKeyDown || (event.what == evMouseDown && ChildAt(MakeLocal(event.mouse.where)) == statusLine))
    statusLine->HandleEvent(event);
}

void Program::PutEvent(const Event& event) { pending_.push_back(event); }

void Program::WaitForEvent() {
  // Sleeping now would leave a queued event unhandled until the next input.
  if (!pending_.empty()) return;
  // What the idle work changed (the enabled commands) goes out with the rest
  // of the screen before the wait, not after the next input.
  Flush();
  driver_.Wait();
}

bool Program::ModalViewRunning() const {
  if (desktop_ == nullptr) return false;
  for (View* v : desktop_->Children())
    if (v->state & sfModal) return true;
  return false;
}

Palette Program::GetPalette() const { return driver_.Monochrome() ? MonochromePalette() : ApplicationPalette(); }

void Program::Idle() {
  if (View::commandSetChanged) {
    // Cleared before the broadcast, so that a change flagged by a receiver meanwhile survives for
    // the next idle pass.
    View::commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void Program::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  // The group goes first: a cmQuit that it has already cleared does not end the loop.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

std::uint16_t Program::ExecView(View* view) {
  return desktop_ != nullptr ? desktop_->ExecView(view) : Group::ExecView(view);
}

View* Program::ValidView(View* view) {
  if (view == nullptr) return nullptr;
  if (!view->Valid(cmValid)) {
    delete view;
    return nullptr;
  }
  return view;
}

std::uint16_t Program::ExecDialog(View* dialog) {
  // After a refusal the dialog is already deleted, so the pointer must not be used again. A null
  // dialog ends here too.
  if (ValidView(dialog) == nullptr) return cmCancel;
  const std::uint16_t command = ExecView(dialog);
  delete dialog;
  return command;
}

void Program::Flush() {
  UpdateCursor();
  driver_.Flush();
}

void Program::Redraw() { DrawView(); }

void Program::UpdateCursor() {
  ScreenBuffer& screen = Screen();
  // Hidden first, so that the early returns below leave no cursor on the screen. The walk then
  // follows Current() from the program down to the innermost view, whose cursor is the one shown.
  screen.cursorVisible = false;
  View* v = this;
  while (auto* g = dynamic_cast<Group*>(v)) {
    if (g->Current() == nullptr) break;
    v = g->Current();
  }
  if (v == this || !(v->state & sfCursorVis) || !v->Extent().Contains(v->Cursor())) return;
  Point g = v->MakeGlobal(v->Cursor());
  if (!v->Exposed()) return;
  screen.cursor = g;
  screen.cursorVisible = true;
  screen.cursorBlock = (v->state & sfCursorIns) != 0;
}

}  // namespace vk::tv
