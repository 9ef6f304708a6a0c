#pragma once
// The application: the whole screen as a group holding the menu bar (row 0),
// the desktop (rows 1..23) and the status line (row 24), the event queue and
// the idle hook. One program exists at a time (Program::Current()).
//
//   class App : public Program {
//    public:
//     explicit App(Driver& d) : Program(d) { Init(); }   // Init calls the Init* hooks
//     MenuBar* InitMenuBar(const Rect& r) override { ... }
//     void HandleEvent(Event& e) override { Program::HandleEvent(e); ... }
//     void Idle() override { Program::Idle(); ... }
//   };
//
// Init() must run once before events are handled; it calls the overridable
// InitDesktop / InitMenuBar / InitStatusLine (each may return nullptr) with
// their default bounds and draws the screen. Run() handles events until
// cmQuit. Dialogs run modally on the desktop with ExecView(dialog); the caller
// keeps ownership of the dialog and deletes it afterwards (ExecDialog does
// both for a dialog whose fields nobody reads afterwards).
#include <cstdint>
#include <deque>

#include "tv/driver.h"
#include "tv/group.h"

namespace vk::tv {

class Desktop;
class MenuBar;
class StatusLine;

class Program : public Group {
 public:
  explicit Program(Driver& driver);
  ~Program() override;

  static Program* Current() { return current_program_; }

  void Init();
  virtual Desktop* InitDesktop(const Rect& bounds);        // rows 1..23
  virtual MenuBar* InitMenuBar(const Rect& bounds);        // row 0; default none
  virtual StatusLine* InitStatusLine(const Rect& bounds);  // row 24; default none

  // Handles events until a cmQuit command ends the loop.
  void Run();
  // The next event: one put by PutEvent, else one from the driver. With none
  // the result is evNothing and Idle() has run. Key presses and clicks where
  // the status line is drawn are turned into its commands here, except while
  // a dialog runs modally on the desktop.
  void GetEvent(Event& event) override;
  void PutEvent(const Event& event) override;
  // Shows the screen and lets the driver wait for input (called by loops
  // that found no event, after GetEvent ran the idle work).
  void WaitForEvent();
  // Runs when no event is pending: broadcasts cmCommandSetChanged after the
  // enabled commands changed. Override and call the base.
  virtual void Idle();
  // cmQuit ends Run.
  void HandleEvent(Event& event) override;

  // Runs view modally on the desktop (see Group::ExecView).
  std::uint16_t ExecView(View* view);
  // Checks a new view with Valid(cmValid): returns it, or deletes it and
  // returns nullptr when it refuses.
  View* ValidView(View* view);
  // A new dialog checked with ValidView, run modally and deleted: the command
  // that ended it, cmCancel when it refused.
  std::uint16_t ExecDialog(View* dialog);

  Desktop* GetDesktop() const { return desktop_; }
  MenuBar* GetMenuBar() const { return menuBar_; }
  // The status line currently inserted (the program may replace it at any
  // time by removing it and inserting another).
  StatusLine* GetStatusLine() const;

  ScreenBuffer& Screen() { return driver_.Screen(); }
  // Shows the screen now (progress drawn during long operations).
  void Flush();
  // Redraws the whole screen.
  void Redraw();

  // The monochrome palette on a driver without colours.
  Palette GetPalette() const override;

 private:
  void UpdateCursor();
  bool ModalViewRunning() const;

  static Program* current_program_;
  Driver& driver_;
  Desktop* desktop_ = nullptr;
  MenuBar* menuBar_ = nullptr;
  std::deque<Event> pending_;
};

using Application = Program;

}  // namespace vk::tv
