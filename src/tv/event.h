#pragma once
// The events that travel through the views. Mouse positions are screen
// coordinates (View::MakeLocal turns them into a view's own).
#include <cstdint>

#include "tv/geometry.h"

namespace vk::tv {

constexpr std::uint16_t evNothing = 0x0000;
constexpr std::uint16_t evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008;
constexpr std::uint16_t evKeyDown = 0x0010;
// A notch (or several) of the mouse wheel over a view.
constexpr std::uint16_t evMouseWheel = 0x0020;
constexpr std::uint16_t evCommand = 0x0100, evBroadcast = 0x0200;
// Groups of event kinds: positional events go to the view under the mouse,
// focused events along the focus chain (with pre- and post-processing views),
// broadcasts to every view.
constexpr std::uint16_t evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;
constexpr std::uint16_t positionalEvents = evMouse | evMouseWheel;
constexpr std::uint16_t focusedEvents = evKeyboard | evCommand;

constexpr std::uint8_t mbLeftButton = 0x01, mbRightButton = 0x02;

struct MouseEvent {
  Point where;               // screen coordinates
  std::uint8_t buttons = 0;  // mbLeftButton / mbRightButton held
  bool doubleClick = false;  // this press is the second of a double click
  int wheel = 0;             // evMouseWheel: notches, negative up (away from the operator)
};

struct KeyDownEvent {
  std::uint16_t keyCode = 0;  // scan code << 8 | character code
};

struct MessageEvent {
  std::uint16_t command = 0;
  void* infoPtr = nullptr;  // for broadcasts: usually the sending view
  long infoLong = 0;
};

struct Event {
  std::uint16_t what = evNothing;
  MouseEvent mouse;
  KeyDownEvent keyDown;
  MessageEvent message;

  std::uint8_t CharCode() const { return static_cast<std::uint8_t>(keyDown.keyCode & 0xFF); }
  std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(keyDown.keyCode >> 8); }

  static Event Key(std::uint16_t code) {
    Event e;
    e.what = evKeyDown;
    e.keyDown.keyCode = code;
    return e;
  }
  static Event Command(std::uint16_t command, void* info = nullptr) {
    Event e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
  }
  static Event Broadcast(std::uint16_t command, void* info = nullptr) {
    Event e = Command(command, info);
    e.what = evBroadcast;
    return e;
  }
  static Event Mouse(std::uint16_t what, Point where, bool doubleClick = false, std::uint8_t buttons = mbLeftButton) {
    Event e;
    e.what = what;
    e.mouse.where = where;
    e.mouse.buttons = what == evMouseUp ? 0 : buttons;
    e.mouse.doubleClick = doubleClick;
    return e;
  }
  static Event Wheel(Point where, int notches) {
    Event e;
    e.what = evMouseWheel;
    e.mouse.where = where;
    e.mouse.buttons = 0;
    e.mouse.wheel = notches;
    return e;
  }
};

}  // namespace vk::tv
