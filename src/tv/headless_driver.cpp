/*
 * Plays a queue of scripted input back to the program. The input methods and Then append entries;
 * Poll takes them from the front, handing events to the caller and running callbacks itself. Wait
 * throws once the queue is empty.
 */
#include "tv/headless_driver.h"

#include <algorithm>

#include "tv/keys.h"

namespace vk::tv {

bool HeadlessDriver::Poll(Event& event) {
  while (!script_.empty()) {
    Entry& front = script_.front();
    if (!front.callback) {
      event = front.event;
      script_.pop_front();
      return true;
    }
    if (!front.idleGiven) {
      front.idleGiven = true;
      return false;
    }
    // The entry leaves the queue before its callback runs, so the callback may add entries or poll
    // again without meeting itself. The loop then goes on, and this same call can still deliver
    // the event behind it.
    auto callback = std::move(front.callback);
    script_.pop_front();
    callback();
  }
  return false;
}

void HeadlessDriver::Wait() {
  if (script_.empty())
    throw Exhausted(
        "headless driver: the script is used up while the program waits for input "
        "(a dialog or loop was not closed by the test). Screen:\n" +
        screen_.Dump());
}

void HeadlessDriver::Key(std::uint16_t keyCode) { Push(Event::Key(keyCode)); }

void HeadlessDriver::Type(const std::string& cp437) {
  for (char c : cp437) Key(CharKey(static_cast<unsigned char>(c)));
}

void HeadlessDriver::Click(int x, int y, bool doubleClick) {
  MouseDown(x, y, doubleClick);
  MouseUp(x, y);
}

void HeadlessDriver::MouseDown(int x, int y, bool doubleClick) { Push(Event::Mouse(evMouseDown, {x, y}, doubleClick)); }

void HeadlessDriver::MouseMove(int x, int y) { Push(Event::Mouse(evMouseMove, {x, y})); }

void HeadlessDriver::MouseUp(int x, int y) { Push(Event::Mouse(evMouseUp, {x, y})); }

void HeadlessDriver::Command(std::uint16_t command) { Push(Event::Command(command)); }

// The null callback is what makes Poll treat the entry as input.
void HeadlessDriver::Push(const Event& event) { script_.push_back(Entry{event, nullptr}); }

void HeadlessDriver::Then(std::function<void()> callback) { script_.push_back(Entry{Event{}, std::move(callback)}); }

bool HeadlessDriver::ChecksLeft() const {
  return std::any_of(script_.begin(), script_.end(), [](const Entry& entry) { return entry.callback != nullptr; });
}

}  // namespace vk::tv
