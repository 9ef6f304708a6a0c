#pragma once
// The serial numbers given to the chips of one lot, kept as runs of
// neighbours while the records are read: a sequence hands its numbers out in
// order (or nearly, when stations share it), so a year of them is a handful
// of runs, not a number each.
#include <cstdint>
#include <map>
#include <vector>

namespace vk::batch {

struct SerialRun {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

class SerialRuns {
 public:
  void Insert(std::int64_t n);
  std::int64_t count() const { return count_; }
  // The step of the sequence: 1 when any two numbers are neighbours, else the
  // smallest distance between two of them (--serial-step); 1 for one number.
  std::int64_t Step() const;
  // The runs at that step, ascending: each number a step after the one before.
  std::vector<SerialRun> Runs() const;

 private:
  std::map<std::int64_t, std::int64_t> runs_;  // first -> last of neighbours
  std::int64_t count_ = 0;
};

}  // namespace vk::batch
