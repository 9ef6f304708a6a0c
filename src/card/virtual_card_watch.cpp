#include "card/virtual_card_watch.h"

namespace vk {

namespace {

sim::VirtualCard* watched = nullptr;
std::uint64_t breaksSeen = 0;
std::size_t keptSeen = 0;
unsigned failuresSeen = 0;

}  // namespace

void WatchVirtualCard(sim::VirtualCard* card) {
  watched = card;
  breaksSeen = card ? card->electrical().reported() : 0;
  keptSeen = card ? card->electrical().kept().size() : 0;
  failuresSeen = card ? card->saveFailures() : 0;
}

ElectricalNews TakeNewElectricalBreaks() {
  ElectricalNews news;
  if (!watched) return news;
  const sim::ElectricalLog& log = watched->electrical();
  news.count = log.reported() - breaksSeen;
  if (news.count > 0) {
    news.first = log.latestReported();
    for (std::size_t i = keptSeen; i < log.kept().size(); ++i)
      if (!log.kept()[i].accepted) {
        news.first = log.kept()[i];
        break;
      }
  }
  breaksSeen = log.reported();
  watched->StartElectricalRecordOver();
  keptSeen = 0;
  return news;
}

bool TakeContentsSaveFailure() {
  if (!watched || watched->saveFailures() == failuresSeen) return false;
  failuresSeen = watched->saveFailures();
  return true;
}

}  // namespace vk
