// The progress line's text: bar, percentage, address, clock and estimate, and
// what is left out when it is not known or the terminal is narrow.
#include <gtest/gtest.h>

#include "batch/progress_display.h"

namespace vk::batch {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLine, ShowsWhatIsKnown) {
  struct Case {
    int socket;
    const char* operation;
    double fraction;
    std::optional<std::uint32_t> address;
    milliseconds elapsed;
    std::optional<milliseconds> left;
    std::size_t width;
    const char* line;
  };
  const Case cases[] = {
      {1, "program", 0.5, 0x03FFF, milliseconds(12'400), milliseconds(12'400), 80,
       "socket 1 program    [########........]  50%  0x03FFF  elapsed 0:12  left 0:12"},
      // Nothing done yet: no address, no estimate.
      {3, "verify", 0.0, std::nullopt, milliseconds(0), std::nullopt, 80,
       "socket 3 verify     [................]   0%  elapsed 0:00"},
      {8, "blank test", 1.0, 0x3FFFF, milliseconds(3'725'000), milliseconds(0), 100,
       "socket 8 blank test [################] 100%  0x3FFFF  elapsed 1:02:05  left 0:00"},
      // A GAL operation has no steps.
      {1, "read", -1.0, std::nullopt, milliseconds(61'000), std::nullopt, 80, "socket 1 read         elapsed 1:01"},
      // Never as wide as the terminal, so it cannot wrap.
      {1, "program", 0.5, 0x03FFF, milliseconds(0), milliseconds(0), 40, "socket 1 program    [########........] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ProgressLineText(c.socket, c.operation, c.fraction, c.address, c.elapsed, c.left, c.width), c.line);
  }
}

}  // namespace
}  // namespace vk::batch
