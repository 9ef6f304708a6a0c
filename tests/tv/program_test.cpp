#include <gtest/gtest.h>

#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

TEST(ProgramTest, DesktopFillsRowsOneToTwentyThreeWithThePattern) {
  HeadlessDriver driver;
  Program app(driver);
  app.Init();
  EXPECT_EQ(driver.Screen().Char(0, 1), Desktop::kPattern);
  EXPECT_EQ(driver.Screen().Attribute(79, 23), 0x71);
}

}  // namespace
}  // namespace vk::tv
