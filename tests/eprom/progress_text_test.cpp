// The estimate beside a running pass's bar: the percentage of the steps done
// and the time the rest takes at the pace so far, rounded up to the second.
#include "eprom/console/progress_text.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(ProgressText, PercentageAndTheRestAtThePaceSoFar) {
  constexpr std::uint64_t kSecond = 1000000000;
  const struct {
    int steps;
    std::uint64_t elapsedNs;
    const char* text;
  } table[] = {
      {0, 5 * kSecond, ""},  // no pace yet
      {1, kSecond, "3 % noch 0:30"},
      {10, 10 * kSecond + kSecond / 2, "32 % noch 0:23"},  // 22.05 s left: rounded up
      {1, 10 * kSecond, "3 % noch 5:00"},
      {30, 30 * kSecond, "96 % noch 0:01"},
      {31, 31 * kSecond, "100 % noch 0:00"},
      {40, kSecond, "100 % noch 0:00"},  // more steps than the bar has
  };
  for (const auto& t : table) EXPECT_EQ(ProgressText(t.steps, 31, t.elapsedNs), t.text) << t.steps;
}

}  // namespace
}  // namespace vk
