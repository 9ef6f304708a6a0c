#include "card/virtual_card_watch.h"

namespace vk {

namespace {

const sim::VirtualCard* watched = nullptr;
std::size_t breaksSeen = 0;
unsigned failuresSeen = 0;

}  // namespace

void WatchVirtualCard(const sim::VirtualCard* card) {
  watched = card;
  breaksSeen = card ? card->electrical().all().size() : 0;
  failuresSeen = card ? card->saveFailures() : 0;
}

std::vector<sim::Violation> TakeNewElectricalBreaks() {
  if (!watched) return {};
  const std::vector<sim::Violation>& all = watched->electrical().all();
  std::vector<sim::Violation> fresh(all.begin() + static_cast<std::ptrdiff_t>(breaksSeen), all.end());
  breaksSeen = all.size();
  return fresh;
}

bool TakeContentsSaveFailure() {
  if (!watched || watched->saveFailures() == failuresSeen) return false;
  failuresSeen = watched->saveFailures();
  return true;
}

}  // namespace vk
