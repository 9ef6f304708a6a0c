/*
 * Remembers how far a virtual card's break total, kept list and save-failure count had grown at
 * the last look, and reports what came after; attaching a card takes its present counts as already
 * seen.
 */
#include "card/virtual_card_watch.h"

namespace vk {

namespace {

const sim::VirtualCard* watched = nullptr;
std::uint64_t breaksSeen = 0;
std::size_t keptSeen = 0;
unsigned failuresSeen = 0;

}  // namespace

void WatchVirtualCard(const sim::VirtualCard* card) {
  watched = card;
  breaksSeen = card ? card->electrical().total() : 0;
  keptSeen = card ? card->electrical().kept().size() : 0;
  failuresSeen = card ? card->saveFailures() : 0;
}

ElectricalNews TakeNewElectricalBreaks() {
  ElectricalNews news;
  if (!watched) return news;
  const sim::ElectricalLog& log = watched->electrical();
  news.count = log.total() - breaksSeen;
  // The total can grow while the kept list does not; keptSeen then points past its end and the
  // latest break is given.
  if (news.count > 0) news.first = keptSeen < log.kept().size() ? log.kept()[keptSeen] : log.latest();
  breaksSeen = log.total();
  keptSeen = log.kept().size();
  return news;
}

bool TakeContentsSaveFailure() {
  if (!watched || watched->saveFailures() == failuresSeen) return false;
  failuresSeen = watched->saveFailures();
  return true;
}

}  // namespace vk
