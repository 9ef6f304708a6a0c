// Program, verify and read of every GAL kind against the virtual card with the
// electrical checks on: the GAL protocol keeps every rule.
#include <gtest/gtest.h>

#include <string>

#include "buffer/fuse_map.h"
#include "gal/gal_operations.h"
#include "gal_test_card.h"
#include "sim/virtual_card_model.h"

namespace vk {
namespace {

TEST(GalElectrical, EveryOperationOfEveryKindKeepsTheRules) {
  const char* chips[] = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};
  for (int kind = 0; kind < 4; ++kind) {
    sim::VirtualCard card(sim::CardConfig::For(sim::AdapterKind::Gal, sim::FindChipKind(chips[kind])));
    test::GalCardFixture fixture(kind, &card);
    test::RecordingReport report;
    for (int fuse = 0; fuse < 64 * 32; fuse += 3) fuseMap[static_cast<std::size_t>(fuse)] = 1;
    ProgramGal(settings.galKind, fuseMap, report);
    EXPECT_TRUE(VerifyGal(settings.galKind, fuseMap, report)) << kind;
    ReadGal(settings.galKind, {fuseMap, uesText}, report);
    EXPECT_GT(card.Gal()->rowWrites(), 0u);
    for (const sim::Violation& v : card.electrical().kept()) {
      char line[sim::ElectricalLog::kLineMax];
      ADD_FAILURE() << "kind " << kind << ": " << std::string(line, sim::FormatViolation(v, line));
    }
  }
}

}  // namespace
}  // namespace vk
