// The progress bar of a socket's log: one block per step, full after 31.
#include "eprom/console/log_view.h"

#include <gtest/gtest.h>

#include <string>

namespace vk {
namespace {

TEST(LogViewBar, GainsOneBlockPerStepAndStaysFull) {
  const std::string block(1, static_cast<char>(0xDB));
  auto blocks = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += block;
    return s;
  };
  const std::pair<std::uint16_t, std::string> cases[] = {
      {0, "|" + std::string(31, '-') + "|"}, {1, "|" + blocks(1) + std::string(30, '-') + "|"},
      {30, "|" + blocks(30) + "-|"},         {31, "|" + blocks(31) + "|"},
      {32, "|" + blocks(31) + "|"},          {65535, "|" + blocks(31) + "|"},
  };
  for (const auto& [progress, bar] : cases) EXPECT_EQ(LogView::Bar(progress), bar) << progress;
}

}  // namespace
}  // namespace vk
