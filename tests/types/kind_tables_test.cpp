// The type files' kind lists are the kind tables' rows: every kind of a
// family has its own number there, without gaps, and a type record's kind
// finds the row whose geometry drives the card.
#include <gtest/gtest.h>

#include <string>

#include "chips/eprom_kinds.h"
#include "chips/gal_kinds.h"
#include "types/chip_kinds.h"

namespace vk {
namespace {

TEST(KindTables, EachFamilysListHoldsItsRowsByTheirNumbers) {
  for (const std::uint16_t file : {kEpromTypeFile, kWideTypeFile}) {
    SCOPED_TRACE(TypeFileName(file));
    std::size_t rows = 0;
    for (const EpromKind& kind : kEpromKinds) {
      if (kind.typeFile != file) continue;
      ++rows;
      ASSERT_TRUE(KindInList(file, kind.chipKind)) << kind.name;
      EXPECT_STREQ(KindList(file)[kind.chipKind], kind.name);
      EXPECT_EQ(FindEpromKind(file, kind.chipKind), &kind) << "two rows with one number";
    }
    EXPECT_EQ(KindList(file).size(), rows) << "a number without a row";
    EXPECT_FALSE(KindInList(file, static_cast<std::uint16_t>(rows)));
    EXPECT_EQ(FindEpromKind(file, static_cast<std::uint16_t>(rows)), nullptr);
  }
  ASSERT_EQ(KindList(kGalTypeFile).size(), kGalKinds.size());
  for (std::size_t k = 0; k < kGalKinds.size(); ++k) EXPECT_STREQ(KindList(kGalTypeFile)[k], kGalKinds[k].name);
  EXPECT_TRUE(KindList(4).empty());
}

TEST(KindTables, EachAdapterHoldsTheChipsOfOneFamily) {
  for (const AdapterKind adapter : {AdapterKind::Standard, AdapterKind::Gang, AdapterKind::Wide16, AdapterKind::Gal}) {
    int families = 0;
    for (const ChipFamily& family : kChipFamilies)
      if (family.adapters & AdapterBit(adapter)) {
        ++families;
        EXPECT_EQ(TypeFileOfAdapter(adapter), family.typeFile);
        EXPECT_EQ(TypeFileName(family.typeFile), family.typeFileName);
      }
    EXPECT_EQ(families, 1) << static_cast<int>(adapter);
  }
  EXPECT_EQ(TypeFileName(0), "");
}

TEST(KindTables, JedecCountsNameTheFirstKindOfTheirLayout) {
  for (std::size_t k = 0; k < kGalKinds.size(); ++k) {
    const GalKind& kind = kGalKinds[k];
    SCOPED_TRACE(kind.name);
    const auto named = GalKindOfJedecCounts(kind.fuses, kind.pins);
    ASSERT_TRUE(named);
    EXPECT_FALSE(kGalKinds[static_cast<std::size_t>(*named)].aLayout) << "an A kind chosen from a file";
    EXPECT_EQ(kGalKinds[static_cast<std::size_t>(*named)].columns, kind.columns);
    EXPECT_EQ(&GalKindOf(static_cast<int>(k)), &kind);
  }
  EXPECT_FALSE(GalKindOfJedecCounts(kGalKinds[0].fuses, kGalKinds[2].pins));
  // A damaged record's kind is taken as the nearest row.
  EXPECT_EQ(&GalKindOf(-1), &kGalKinds.front());
  EXPECT_EQ(&GalKindOf(99), &kGalKinds.back());
}

}  // namespace
}  // namespace vk
