#include "gal/fuse_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "buffer/fuse_map.h"
#include "gal/row_address.h"
#include "settings/console/programmer_settings.h"

namespace vk {
namespace {

// Rows with a single bit set isolate one address line each; rows 60 and 63 show that the lines
// combine. For the 20V8, row 60 = 32 + 16 + 8 + 4 adds 0x20, 0x10 and 0x08 to the constant 0x04 of
// the first byte, while its row bit 2 becomes 0x08 in the second.
TEST(GalRowAddress, WiringOfBothPinCounts) {
  struct Case {
    RowWiring wiring;
    int row;
    GalRowAddress address;
  };
  for (const Case& c : {Case{RowWiring::Gal16V8, 0, {0x01, 0x00}}, Case{RowWiring::Gal16V8, 1, {0x01, 0x10}},
                        Case{RowWiring::Gal16V8, 2, {0x09, 0x00}}, Case{RowWiring::Gal16V8, 4, {0x41, 0x00}},
                        Case{RowWiring::Gal16V8, 8, {0x81, 0x00}}, Case{RowWiring::Gal16V8, 32, {0x21, 0x00}},
                        Case{RowWiring::Gal16V8, 60, {0xF1, 0x00}}, Case{RowWiring::Gal16V8, 63, {0xF9, 0x10}},
                        Case{RowWiring::Gal20V8, 0, {0x04, 0x00}}, Case{RowWiring::Gal20V8, 1, {0x04, 0x40}},
                        Case{RowWiring::Gal20V8, 2, {0x06, 0x00}}, Case{RowWiring::Gal20V8, 4, {0x04, 0x08}},
                        Case{RowWiring::Gal20V8, 16, {0x14, 0x00}}, Case{RowWiring::Gal20V8, 40, {0x2C, 0x00}},
                        Case{RowWiring::Gal20V8, 60, {0x3C, 0x08}}, Case{RowWiring::Gal20V8, 63, {0x3E, 0x48}}}) {
    EXPECT_EQ(RowAddressFor(c.wiring, c.row), c.address) << "row " << c.row;
  }
}

TEST(GalFuseRows, FuseToRowBitInBothLayouts) {
  struct Case {
    int kind;
    int fuse;
    int row;
    int bit;
  };
  // 16V8: W 32, B 2048; 20V8: W 40, B 2560.
  for (const Case& c : {
           // An array fuse is bit * W + row, so 2 * 32 + 7 is bit 2 of row 7. Row W holds the 64
           // fuses from B + 8 on. Kinds 0 and 1 share fuse numbers, as do 2 and 3, but the two of
           // a pair order the bits of row 60 differently, which is why the same fuse appears under
           // both.
           Case{0, 0, 0, 0},
           Case{0, 2 * 32 + 7, 7, 2},
           Case{0, 2047, 31, 63},
           Case{2, 63 * 40 + 39, 39, 63},
           Case{0, 2048 + 8, 32, 0},
           Case{0, 2048 + 71, 32, 63},
           Case{2, 2560 + 8, 40, 0},
           Case{0, 2193, 60, 36},  // AC0
           Case{1, 2193, 60, 4},   //
           Case{0, 2048 + 80, 60, 0},
           Case{1, 2048 + 80, 60, 9},  // TDIS 0
           Case{0, 2048 + 111, 60, 31},
           Case{1, 2048 + 111, 60, 40},  // TDIS 31
           Case{0, 2048 + 0, 60, 32},
           Case{1, 2048 + 0, 60, 0},  // XOR 0
           Case{0, 2048 + 75, 60, 40},
           Case{1, 2048 + 75, 60, 8},  // AC1 3
           Case{0, 2048 + 76, 60, 41},
           Case{1, 2048 + 76, 60, 73},  // AC1 4
           Case{0, 2048 + 144, 60, 45},
           Case{1, 2048 + 144, 60, 77},  // SYN
           Case{0, 2048 + 7, 60, 49},
           Case{1, 2048 + 7, 60, 81},  // XOR 7
           Case{0, 2048 + 112, 60, 50},
           Case{1, 2048 + 112, 60, 41},  // TDIS 32
           Case{2, 2560 + 145, 60, 36},
           Case{3, 2560 + 145, 60, 4},
           Case{3, 2560 + 143, 60, 72},
           Case{2, 2560 + 143, 60, 81},  // TDIS 63
       }) {
    EXPECT_EQ(RowBitFuse(c.kind, c.row, c.bit), c.fuse) << "kind " << c.kind << " row " << c.row << " bit " << c.bit;
  }
}

// Every fuse of a device lies in exactly one row bit, nothing beyond B + 145.
TEST(GalFuseRows, RowsCoverEachDeviceFuseOnce) {
  // For kind 0 the rows add up to 32 * 64 array bits, 64 in row 32 and 82 in row 60, which is 2194
  // = 2048 + 146.
  for (int kind = 0; kind < 4; ++kind) {
    const int columns = GalColumns(kind);
    std::vector<int> hits(kFuseCount, 0);
    std::vector<int> rows;
    // The bound is inclusive because row number W, just past the array, is the signature row.
    for (int r = 0; r <= columns; ++r) rows.push_back(r);
    rows.push_back(kArchitectureRow);
    for (int r : rows)
      for (int bit = 0; bit < RowBitCount(r); ++bit) {
        const int fuse = RowBitFuse(kind, r, bit);
        // An assertion that stops the test, since -1 would become a huge index in the next line.
        ASSERT_GE(fuse, 0) << "kind " << kind << " row " << r << " bit " << bit;
        ++hits[static_cast<std::size_t>(fuse)];
      }
    for (int fuse = 0; fuse < kFuseCount; ++fuse)
      EXPECT_EQ(hits[static_cast<std::size_t>(fuse)], fuse < GalConfigBase(kind) + 146 ? 1 : 0)
          << "kind " << kind << " fuse " << fuse;
    // Row bits without a fuse give -1: the erase row has none, and an array row ends at bit 63.
    EXPECT_EQ(RowBitFuse(kind, kEraseRow, 0), -1);
    EXPECT_EQ(RowBitFuse(kind, 0, 64), -1);
  }
}

TEST(GalFuseRows, StoreAndLoadGoThroughTheCurrentLayout) {
  InitProgrammerSettings(0xFFFF);
  ClearFuseMap();
  settings.galKind = 1;
  galRowBuffer.fill(0);
  galRowBuffer[4] = 1;
  StoreRowToFuseMap(settings.galKind, fuseMap, kArchitectureRow);
  EXPECT_EQ(fuseMap[2193], 1);
  EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), 1);

  settings.galKind = 0;
  galRowBuffer.fill(1);
  LoadRowFromFuseMap(settings.galKind, fuseMap, kArchitectureRow);
  EXPECT_EQ(galRowBuffer[36], 1);
  EXPECT_EQ(std::count(galRowBuffer.begin(), galRowBuffer.end(), 1), 1);

  galRowBuffer.fill(0);
  fuseMap[5 * 32 + 3] = 1;
  LoadRowFromFuseMap(settings.galKind, fuseMap, 3);
  EXPECT_EQ(galRowBuffer[5], 1);
  EXPECT_EQ(std::count(galRowBuffer.begin(), galRowBuffer.end(), 1), 1);
}

TEST(UesText, BytesOfTheSignatureFusesMostSignificantFirst) {
  ClearFuseMap();
  const int base = GalConfigBase(2) + 8;
  for (int bit = 0; bit < 8; ++bit) {
    // Fuse base + 0 takes the top bit: 0x41 is 01000001, so fuses base + 1 and base + 7 are set.
    fuseMap[static_cast<std::size_t>(base + bit)] = (0x41 >> (7 - bit)) & 1;
    fuseMap[static_cast<std::size_t>(base + 8 + bit)] = (0x42 >> (7 - bit)) & 1;
  }
  MakeUesText(2);
  ASSERT_EQ(uesText.size(), 8u);
  EXPECT_EQ(uesText.substr(0, 2), "AB");
  // Zero bytes stay in the text, which keeps its eight characters.
  EXPECT_EQ(uesText[2], '\0');
  MakeUesText(0);  // the 16V8 signature lies elsewhere
  EXPECT_EQ(uesText, std::string(8, '\0'));
}

}  // namespace
}  // namespace vk
