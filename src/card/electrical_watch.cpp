/*
 * Keeps a position in a log owned elsewhere, so that a call hands out just the entries appended
 * since the previous one and then moves the position to the end.
 */
#include "card/electrical_watch.h"

namespace vk {

namespace {

const sim::ElectricalLog* watched = nullptr;
std::size_t seen = 0;

}  // namespace

void WatchElectrical(const sim::ElectricalLog* log) {
  watched = log;
  seen = log ? log->all().size() : 0;
}

std::vector<sim::Violation> TakeNewElectricalBreaks() {
  if (!watched) return {};
  const std::vector<sim::Violation>& all = watched->all();
  std::vector<sim::Violation> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
  seen = all.size();
  return fresh;
}

}  // namespace vk
