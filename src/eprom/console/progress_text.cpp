#include "eprom/console/progress_text.h"

#include <algorithm>
#include <cstdio>

namespace vk {

std::string ProgressText(int steps, int total, std::uint64_t elapsedNs) {
  if (steps <= 0 || total <= 0) return "";
  steps = std::min(steps, total);
  const int percent = steps * 100 / total;
  // Whole seconds, rounded up: a rest of 0:00 only when nothing is left.
  const std::uint64_t restNs =
      elapsedNs / static_cast<std::uint64_t>(steps) * static_cast<std::uint64_t>(total - steps);
  const std::uint64_t seconds = (restNs + 999999999) / 1000000000;
  char text[40];
  std::snprintf(text, sizeof text, "%d %% noch %llu:%02llu", percent, static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

}  // namespace vk
