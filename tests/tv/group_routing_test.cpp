/*
 * Checks the order in which a Group hands events to its views. Recorder views append to one log,
 * asking their owner for its current phase as each event arrives, and the tests compare that log
 * with the expected sequence. Keys and commands are followed through the phases, mouse events by
 * position and visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/group.h"
#include "tv/keys.h"

namespace vk::tv {
namespace {

// Writes its name and the phase it was asked in into a shared log; clears
// the event when told to.
class Recorder : public View {
 public:
  Recorder(const Rect& r, std::string name, std::vector<std::string>& log, bool clears = false)
      : View(r), name_(std::move(name)), log_(log), clears_(clears) {
    // The mouse test sends releases as well as presses, so the view asks for both.
    eventMask |= evMouseUp;
  }
  void HandleEvent(Event& event) override {
    // A view without an owner gives a null pointer here and is logged as "focused".
    const auto* group = dynamic_cast<const Group*>(Owner());
    const Group::Phase phase = group != nullptr ? group->CurrentPhase() : Group::Phase::kFocused;
    const char* tag = phase == Group::Phase::kPreProcess    ? "pre"
                      : phase == Group::Phase::kPostProcess ? "post"
                                                            : "focused";
    // Mouse events are logged as "mouse" whatever the phase, for example "top:mouse" against
    // "pre:pre".
    log_.push_back(name_ + ":" + (event.what & evMouse ? "mouse" : tag));
    if (clears_) ClearEvent(event);
  }
  void Draw() override {}

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool clears_;
};

struct RoutingCase {
  const char* name;
  bool preClears;
  bool focusedClears;
  std::vector<std::string> expected;
};

TEST(GroupRoutingTest, FocusedEventsPassPreProcessFocusedAndPostProcessViewsUntilCleared) {
  const std::vector<RoutingCase> cases = {
      {"nobody clears", false, false, {"pre:pre", "focused:focused", "post:post"}},
      {"the pre-process view takes it", true, false, {"pre:pre"}},
      {"the focused view takes it", false, true, {"pre:pre", "focused:focused"}},
  };
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorders hold a reference to the log, so it is declared before the group and outlives
    // it.
    std::vector<std::string> log;
    Group group(Rect(0, 0, 80, 25));
    auto* post = new Recorder(Rect(0, 0, 10, 1), "post", log);
    post->options |= ofPostProcess;
    auto* pre = new Recorder(Rect(0, 1, 10, 2), "pre", log, c.preClears);
    pre->options |= ofPreProcess;
    // Selectable but not current: its name is missing from every expected log, as a focused event
    // must reach just one such view.
    auto* other = new Recorder(Rect(0, 2, 10, 3), "other", log);
    other->options |= ofSelectable;
    auto* focused = new Recorder(Rect(0, 3, 10, 4), "focused", log, c.focusedClears);
    focused->options |= ofSelectable;
    // Inserted in an order unlike the phases: the phases decide, not the order.
    group.Insert(post);
    group.Insert(pre);
    group.Insert(other);
    // Nothing calls Select, so the test relies on the last selectable view inserted being the
    // current one.
    group.Insert(focused);
    // The loop variable is a copy, so a view that clears the event does not touch the next round.
    for (Event e : {Event::Key(kbEnter), Event::Command(1000)}) {
      log.clear();
      group.HandleEvent(e);
      EXPECT_EQ(log, c.expected);
      // The phase must be back at kFocused even when the pre-process view ended the routing early.
      EXPECT_EQ(group.CurrentPhase(), Group::Phase::kFocused);
    }
  }
}

TEST(GroupRoutingTest, MouseEventsGoOnlyToTheTopmostVisibleViewUnderTheMouse) {
  std::vector<std::string> log;
  Group group(Rect(0, 0, 80, 25));
  auto* bottom = new Recorder(Rect(0, 0, 20, 10), "bottom", log);
  auto* top = new Recorder(Rect(5, 5, 15, 8), "top", log);
  auto* hidden = new Recorder(Rect(0, 0, 80, 25), "hidden", log);
  group.Insert(bottom);
  group.Insert(top);
  // Inserted last and as large as the group, it would take every click if Hide did not rule it
  // out.
  group.Insert(hidden);
  hidden->Hide();
  struct Click {
    Point where;
    std::vector<std::string> expected;
  };
  // (6, 6) lies in both bottom (columns 0 to 19, rows 0 to 9) and top (columns 5 to 14, rows 5 to
  // 7); (30, 20) lies only in the hidden view.
  for (const Click& c : std::vector<Click>{{{6, 6}, {"top:mouse"}},     // both lie there: the top one only
                                           {{1, 1}, {"bottom:mouse"}},  // beside the top view
                                           {{30, 20}, {}}}) {           // under no visible view
    for (std::uint16_t what : {evMouseDown, evMouseUp}) {
      log.clear();
      Event e = Event::Mouse(what, c.where);
      group.HandleEvent(e);
      EXPECT_EQ(log, c.expected) << c.where.x << "," << c.where.y;
    }
  }
}

}  // namespace
}  // namespace vk::tv
