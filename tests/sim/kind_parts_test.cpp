// Every chip kind of the kind tables can sit in the virtual card: a part of
// the kind's own name exists, the adapters of its family take it, and it is
// as large as the kind says. A new row without its model fails here.
#include <gtest/gtest.h>

#include "chips/eprom_kinds.h"
#include "chips/gal_kinds.h"
#include "sim/card_config.h"
#include "sim/chip_kind.h"

namespace vk::sim {
namespace {

void ExpectHeld(const char* name, const char* adapter, std::uint32_t cells) {
  SCOPED_TRACE(std::string(name) + " on the " + adapter + " adapter");
  const ChipKind* part = FindChipKind(name);
  ASSERT_NE(part, nullptr) << "the virtual card has no part of that kind";
  EXPECT_EQ(part->cells, cells);
  CardConfig config;
  std::string error;
  EXPECT_TRUE(
      ParseCardConfig(std::string("adapter = ") + adapter + "\nsocket1 = " + name + "\n", "kinds.conf", config, error))
      << error;
}

TEST(KindParts, TheVirtualCardHoldsEveryKindOnItsFamilysAdapters) {
  for (const EpromKind& kind : kEpromKinds) {
    if (IsWide(kind)) {
      ExpectHeld(kind.name, "16bit", Cells(kind));
    } else {
      ExpectHeld(kind.name, "standard", Cells(kind));
      ExpectHeld(kind.name, "gang", Cells(kind));
    }
  }
  for (const GalKind& kind : kGalKinds) ExpectHeld(kind.name, "gal", kind.columns);
}

}  // namespace
}  // namespace vk::sim
