#pragma once
// A headless program for a main view under test: keys, clicks and the wheel
// go through the program as the event loop would hand them on, and screen
// positions are given in the view's own rows (the view's first row lies
// screenRow rows down the screen).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tv/headless_driver.h"
#include "tv/program.h"

namespace vk::test {

inline std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class ViewFixture : public ::testing::Test {
 protected:
  explicit ViewFixture(int screenRow) : screenRow_(screenRow) {}

  void Key(std::uint16_t code, int times = 1) {
    for (int i = 0; i < times; ++i) {
      tv::Event e = tv::Event::Key(code);
      app.HandleEvent(e);
    }
    app.Flush();
  }
  void Click(int viewX, int viewY) {
    tv::Event e = tv::Event::Mouse(tv::evMouseDown, {viewX, viewY + screenRow_});
    app.HandleEvent(e);
    app.Flush();
  }

  // Notches of the mouse wheel over the view's cell (negative: up).
  void Wheel(int viewX, int viewY, int notches) {
    tv::Event e = tv::Event::Wheel({viewX, viewY + screenRow_}, notches);
    app.HandleEvent(e);
    app.Flush();
  }

  tv::Point CursorInView() const { return {screen().cursor.x, screen().cursor.y - screenRow_}; }
  const tv::ScreenBuffer& screen() const { return driver.Screen(); }

  void TearDown() override { EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached"; }

  mutable tv::HeadlessDriver driver;
  tv::Program app{driver};

 private:
  const int screenRow_;
};

}  // namespace vk::test
