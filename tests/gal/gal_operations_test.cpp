#include "gal/gal_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "gal_test_card.h"

namespace vk {
namespace {

using Texts = std::vector<std::string>;

// Row-address bytes of rows 0 .. 32 and 60 on a GAL16V8, then power down's 0:
// rows 2k and 2k + 1 share a byte (row bit 0 goes out on the control port),
// row bits 1, 2, 3 sit on port bits 3, 6, 7 and bits 4, 5 on port bits 4, 5.
const std::vector<int> kRowAddresses16V8 = {0x01, 0x01, 0x09, 0x09, 0x41, 0x41, 0x49, 0x49, 0x81, 0x81, 0x89, 0x89,
                                            0xC1, 0xC1, 0xC9, 0xC9, 0x11, 0x11, 0x19, 0x19, 0x51, 0x51, 0x59, 0x59,
                                            0x91, 0x91, 0x99, 0x99, 0xD1, 0xD1, 0xD9, 0xD9, 0x21, 0xF1, 0x00};

TEST(GalOperations, ReadFillsEveryDeviceFuseAndTheUesTextThenVerifies) {
  test::GalCardFixture card(0);  // nothing answers: every bit reads 1
  test::RecordingReport report;
  ReadGal(settings.galKind, {fuseMap, uesText}, report);
  EXPECT_EQ(card.OutsTo(0x282), kRowAddresses16V8);
  EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.begin() + 2194, 1), 2194);
  EXPECT_EQ(std::count(fuseMap.begin() + 2194, fuseMap.end(), 0), kFuseCount - 2194);
  EXPECT_EQ(uesText, std::string(8, '\xFF'));
  EXPECT_EQ(report.fuseMapChanges, 1);

  card.bus.Clear();
  EXPECT_TRUE(VerifyGal(settings.galKind, fuseMap, report));
  EXPECT_EQ(card.OutsTo(0x282), kRowAddresses16V8);
  EXPECT_EQ(report.statuses, (Texts{"$Auslesen", "", "$Vergleichen", "Vergleich OK"}));
  EXPECT_EQ(card.OutsTo(0x285).back(), 0x00);
}

TEST(GalOperations, VerifyReportsTheFirstDifferenceInItsOrder) {
  struct Case {
    int kind;
    std::initializer_list<int> fuses;  // set in the map; the chip reads all 0
    int number;                        // -1: no difference
  };
  for (const Case& c : {
           Case{0, {2 * 32 + 7}, 2}, Case{0, {2 * 32 + 7, 5 * 32 + 0}, 5},     // column 0 comes before column 7
           Case{0, {9 * 32 + 4, 3 * 32 + 4}, 3},                               // within a column, the lower term
           Case{2, {2560 + 8 + 17}, 40},                                       // UES
           Case{2, {2560 + 8, 63 * 40 + 39}, 63},                              // the array before the UES
           Case{0, {2048 + 8 + 63, 2048 + 144}, 32}, Case{0, {2048 + 3}, 60},  // XOR
           Case{1, {2048 + 145}, 60},                                          // AC0
           Case{2, {2560 + 79}, 60},                                           // AC1
           Case{3, {2560 + 144}, 60},                                          // SYN
           Case{1, {2048 + 143}, 60},                                          // TDIS
           Case{0, {2048 + 146, 2999}, -1},                                    // beyond the device: not compared
       }) {
    test::GalCardFixture card(c.kind);
    card.bus.SetInValue(0x281, 0x00);
    for (int fuse : c.fuses) fuseMap[static_cast<std::size_t>(fuse)] = 1;
    test::RecordingReport report;
    const bool same = VerifyGal(settings.galKind, fuseMap, report);
    EXPECT_EQ(same, c.number < 0);
    const std::string result =
        c.number < 0 ? "Vergleich OK" : "$Vergleich fehlerhaft bei Adr: " + std::to_string(c.number);
    EXPECT_EQ(report.statuses, (Texts{"$Vergleichen", result})) << "kind " << c.kind;
    // The whole chip is read whatever it found: W + 1 rows, the architecture row, power down.
    EXPECT_EQ(card.OutsTo(0x282).size(), static_cast<std::size_t>(GalColumns(c.kind) + 3));
  }
}

TEST(GalOperations, ProgramErasesThenWritesEachRowOnce) {
  for (const auto& [kind, rows, eraseAddress, lastAddress, t] :
       {std::tuple{0, 34, 0xF9, 0xF1, 0x40}, {3, 42, 0x3E, 0x3C, 0x20}}) {
    test::GalCardFixture card(kind);
    test::RecordingReport report;
    ProgramGal(settings.galKind, fuseMap, report);
    const std::vector<int> addresses = card.OutsTo(0x282);
    ASSERT_EQ(addresses.size(), static_cast<std::size_t>(rows + 2));
    EXPECT_EQ(addresses.front(), eraseAddress);
    EXPECT_EQ(addresses[addresses.size() - 2], lastAddress);
    // Pulses: control values with the strobe active while writing is enabled.
    const std::vector<int> control = card.OutsTo(0x283);
    const auto pulses = std::count_if(control.begin(), control.end(),
                                      [writeEnable = t](int v) { return (v & 0x04) == 0 && (v & writeEnable); });
    EXPECT_EQ(pulses, rows + 1) << "kind " << kind;
    EXPECT_EQ(report.statuses, (Texts{"$Programmieren", ""}));
    EXPECT_EQ(card.OutsTo(0x285).back(), 0x00);
  }
}

TEST(GalOperations, AResizeDuringAnOperationHasTheScreenShownWithoutChangingTheCardsAccesses) {
  for (auto operation : {+[](OperationReport& r) { ReadGal(settings.galKind, {fuseMap, uesText}, r); }, +[](OperationReport& r) { VerifyGal(settings.galKind, fuseMap, r); },
                         +[](OperationReport& r) { ProgramGal(settings.galKind, fuseMap, r); }}) {
    std::vector<platform::PortEvent> calm, resized;
    {
      test::GalCardFixture card(0);
      test::RecordingReport report;
      operation(report);
      EXPECT_EQ(report.screensShown, 0);
      calm = card.bus.events();
    }
    test::GalCardFixture card(0);
    test::RecordingReport report;
    platform::screenResizeSignalled = 1;
    operation(report);
    EXPECT_EQ(report.screensShown, 1);
    EXPECT_EQ(card.bus.events(), calm);
  }
}

}  // namespace
}  // namespace vk
