#include "batch/serial_runs.h"

#include <iterator>

namespace vk::batch {

void SerialRuns::Insert(std::int64_t n) {
  auto next = runs_.upper_bound(n);
  if (next != runs_.begin()) {
    const auto before = std::prev(next);
    if (before->second >= n) return;  // a number seen before
    if (before->second + 1 == n) {
      before->second = n;
      if (next != runs_.end() && next->first == n + 1) {
        before->second = next->second;
        runs_.erase(next);
      }
      ++count_;
      return;
    }
  }
  ++count_;
  if (next != runs_.end() && next->first == n + 1) {
    const std::int64_t last = next->second;
    runs_.erase(next);
    runs_.emplace(n, last);
    return;
  }
  runs_.emplace(n, n);
}

std::int64_t SerialRuns::Step() const {
  std::int64_t step = 0;
  for (auto it = runs_.begin(); it != runs_.end(); ++it) {
    if (it->second != it->first) return 1;
    const auto next = std::next(it);
    if (next != runs_.end() && (step == 0 || next->first - it->first < step)) step = next->first - it->first;
  }
  return step == 0 ? 1 : step;
}

std::vector<SerialRun> SerialRuns::Runs() const {
  const std::int64_t step = Step();
  std::vector<SerialRun> runs;
  for (const auto& [first, last] : runs_) {
    if (!runs.empty() && runs.back().last + step == first) runs.back().last = last;
    else runs.push_back({first, last});
  }
  return runs;
}

}  // namespace vk::batch
