// The console's electrical warning from what the card noted: each rule in a
// German sentence, the place in the operator's terms (an address of the
// chosen type, or a GAL row) and how many more breaks there were.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "eprom/console/virtual_card_notices.h"
#include "platform/cp437.h"

namespace vk {
namespace {

// No rule is left without words or shares another's: an operator could not
// tell them apart.
TEST(ElectricalWarningText, EveryRuleHasASentenceOfItsOwn) {
  std::set<std::string> sentences;
  for (int r = 0; r < sim::kRuleCount; ++r) {
    const std::string sentence = ElectricalRuleSentence(static_cast<sim::Rule>(r), 3);
    EXPECT_TRUE(sentence.ends_with(" im Sockel 3") && sentence.size() > 30) << sentence;
    EXPECT_EQ(sentence.find('-'), std::string::npos) << "an identifier: " << sentence;
    sentences.insert(sentence);
  }
  EXPECT_EQ(sentences.size(), static_cast<std::size_t>(sim::kRuleCount));
}

TEST(ElectricalWarningText, ThePlaceIsTheOperatorsAndTheRestIsCounted) {
  const auto news = [](std::uint32_t location, std::uint64_t count) {
    ElectricalNews n;
    n.count = count;
    n.first = {sim::Rule::VppLevel, 1, location, 0x284, 0x48, 0, false};
    return n;
  };
  const std::string sentence = platform::Cp437("Programmierspannung zu hoch für den Chip im Sockel 1");
  const std::string verdict = platform::Cp437(".\nDas Ergebnis ist nicht verlässlich.");
  const struct {
    ElectricalNews breaks;
    NoticePlaces places;
    std::string place;
  } table[] = {
      // a 2764 (last address 1FFF) in a 27C256's socket: the card counts A14 set
      {news(0x4000, 1), {false, 0x1FFF}, ", Adresse 00000"},
      {news(0x5ABC, 2), {false, 0x1FFF}, platform::Cp437(", Adresse 01ABC, dazu 1 weiterer Verstoß")},
      {news(0x3FFFF, 40), {false, 0x3FFFF}, platform::Cp437(", Adresse 3FFFF, dazu 39 weitere Verstöße")},
      {news(12, 1), {true, 0}, ", Zeile 12"},
  };
  for (const auto& t : table) EXPECT_EQ(ElectricalWarningText(t.breaks, t.places), sentence + t.place + verdict);
}

}  // namespace
}  // namespace vk
