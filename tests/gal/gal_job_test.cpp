// A GAL job is a value: with the console's GAL kind and fuse map set to
// contradict it, it programs, verifies and reads back the image it is given.
// An operation that looked at the console's state would drive another kind's
// rows or compare with the wrong map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "buffer/fuse_map.h"
#include "gal/gal_operations.h"
#include "gal_test_card.h"
#include "sim/virtual_card_model.h"

namespace vk {
namespace {

TEST(GalJobValue, RunsOnItsOwnImageWhateverTheConsoleStateSays) {
  const char* chips[] = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(chips[kind]);
    sim::VirtualCard card(sim::CardConfig::For(sim::AdapterKind::Gal, sim::FindChipKind(chips[kind])));
    test::GalCardFixture fixture(3 - kind, &card);  // the console names another kind
    fuseMap.fill(1);
    uesText = "console";

    FuseArray image{};
    std::string ues;
    for (int fuse = 0; fuse < 64 * GalColumns(kind); fuse += 5) image[static_cast<std::size_t>(fuse)] = 1;
    const int uesFuse = GalConfigBase(kind) + 8;
    for (int bit = 0; bit < 8; ++bit) image[static_cast<std::size_t>(uesFuse + bit)] = (0x4B >> (7 - bit)) & 1;

    test::RecordingReport report;
    EXPECT_TRUE(RunGalOperation({GalJob::Program, kind}, {image, ues}, report));
    EXPECT_EQ(report.statuses.back(), "Vergleich OK");
    EXPECT_TRUE(RunGalOperation({GalJob::Verify, kind}, {image, ues}, report));

    FuseArray back{};
    std::string backUes;
    EXPECT_TRUE(RunGalOperation({GalJob::Read, kind}, {back, backUes}, report));
    EXPECT_EQ(back, image);
    EXPECT_EQ(backUes.substr(0, 1), "K");

    // A fuse that differs is found by the verify of the job's image.
    image[5] = 0;
    EXPECT_FALSE(RunGalOperation({GalJob::Verify, kind}, {image, ues}, report));

    EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), kFuseCount);  // the console's map was not touched
    EXPECT_EQ(uesText, "console");
  }
}

}  // namespace
}  // namespace vk
