// The checks before an operation starts: which checks fail, in which order,
// for a table of entries, and the boxes the console makes of them.
#include "eprom/range_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eprom/console/range_check_boxes.h"
#include "eprom_fixture.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"

namespace vk {
namespace {

using Texts = std::vector<std::string>;

// Drives the range check twice for each table row: CheckEpromRange returns the list of faults,
// then PassRangeCheck must show the same texts as message boxes and return true only if there are
// none. The fixture replaces the message box handler, so a box becomes an entry in a list.
// Separate tests then cover what the table leaves out: which dialog values reach the settings when
// the check fails or passes, what TakeEpromEntry copies, and the refusal in GAL mode.
const std::string kBeyondChip = "End-Adresse > Eprom !";
const std::string kStartBeyondEnd = "Start-Adresse > End-Adresse !";
const std::string kBeyondBuffer = "End-Adresse > Speicherende !";
// The expected text must hold the same code page 437 bytes as the box text, so the umlauts are
// converted; the three texts above are plain ASCII.
const std::string kFourSockets = platform::Cp437("Bei diesem Epromtyp max. 4 Stück zulässig!");

struct RangeCase {
  const char* name;
  test::Adapter adapter;
  int kind;
  int vppLevel;
  EpromOperation::Kind operation;
  // Filled by position: chip start, chip end, buffer start, Modus value, socket mask.
  EpromEntry entry;
  // Buffer size in units of 64 KB: with 1 the last offset is 0xFFFF, with 2 it is 0x1FFFF.
  int banks;
  // The texts in the order the checks run; an empty list means the entry passes.
  Texts boxes;
};

class RangeCheck : public test::EpromFixture, public ::testing::WithParamInterface<RangeCase> {
 protected:
  RangeCheck() {
    SetMessageBoxHandler([this](const std::string& text, std::uint16_t options) {
      boxes.push_back(text);
      EXPECT_EQ(options, 0x0401);
      return std::uint16_t{10};
    });
  }
  // The handler captures this and writes to boxes, so it has to be removed before the fixture is
  // gone; a later box would otherwise write into a destroyed vector.
  ~RangeCheck() override { SetMessageBoxHandler(nullptr); }
  Texts boxes;
};

// Turns faults into their texts so that one expected list serves both the returned faults and the
// boxes.
Texts FaultTexts(const std::vector<RangeFault>& faults) {
  Texts texts;
  for (RangeFault fault : faults) texts.push_back(RangeFaultText(fault));
  return texts;
}

TEST_P(RangeCheck, ReturnsTheFailingChecksInOrderAndTheConsoleShowsThem) {
  const RangeCase& c = GetParam();
  InitProgrammerSettings(AllocateDataBuffer(c.banks));
  SetAdapter(c.adapter);
  UseType(c.kind, 10, 25, 3, c.vppLevel);
  settings.wideMode = 7;  // no Modus value: the check itself writes nothing
  EXPECT_EQ(FaultTexts(CheckEpromRange(ConsoleEpromJob(c.operation, c.entry), settings.bufferEnd)), c.boxes);
  EXPECT_EQ(settings.wideMode, 7);
  EXPECT_TRUE(boxes.empty());

  EXPECT_EQ(PassRangeCheck(c.operation, c.entry), c.boxes.empty());
  EXPECT_EQ(boxes, c.boxes);
}

constexpr auto kBlank = EpromOperation::BlankTest;
constexpr auto kRead = EpromOperation::Read;
constexpr auto kVerify = EpromOperation::Verify;
constexpr auto kProgram = EpromOperation::Program;
constexpr auto kStd = test::Adapter::Standard;
constexpr auto kGang = test::Adapter::Gang;
constexpr auto kWide = test::Adapter::Wide16;

// The buffer rows turn on the last offset used. Byte mode: 0x8000 + 0x7FFF = 0xFFFF fits one bank.
// 16-Bit L doubles the chip end: 1 + 2 * 0x7FFF = 0xFFFF fits, and 16-Bit H needs one more. With a
// chip start: 0x200 + 0xFFFE - 0x100 = 0x100FE is refused, although the last byte would really
// land at 0xFFFE. The socket rows count set bits, not positions: 0x1F and 0xF8 are both five
// sockets, 0xF0 is four, and vppLevel 0 has no limit.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeCheck,
    ::testing::Values(
        RangeCase{"EndBeyond2764", kStd, 2, 0, kRead, {0, 0x2000, 0, 0, 0}, 1, {kBeyondChip}},
        RangeCase{"Whole2764", kStd, 2, 0, kRead, {0, 0x1FFF, 0, 0, 0}, 1, {}},
        RangeCase{"StartBeyondEndSkipsTheBufferCheck",
                  kStd,
                  4,
                  0,
                  kVerify,
                  {0x100, 0xFF, 0xFFFF, 0, 0},
                  1,
                  {kStartBeyondEnd}},
        RangeCase{"BothRangeFaultsInOrder",
                  kStd,
                  2,
                  0,
                  kProgram,
                  {0x3000, 0x2000, 0, 0, 0},
                  1,
                  {kBeyondChip, kStartBeyondEnd}},
        // 16-Bit L from buffer start 1 ends at 0xFFFF exactly, from 2 beyond
        RangeCase{"LowHalfFitsFrom1", kStd, 4, 0, kRead, {0, 0x7FFF, 1, 1, 0}, 1, {}},
        RangeCase{"LowHalfBeyondFrom2", kStd, 4, 0, kRead, {0, 0x7FFF, 2, 1, 0}, 1, {kBeyondBuffer}},
        RangeCase{"HighHalfNeedsOneMore", kStd, 4, 0, kRead, {0, 0x7FFF, 1, 2, 0}, 1, {kBeyondBuffer}},
        RangeCase{"HighHalfFitsFrom0", kStd, 4, 0, kRead, {0, 0x7FFF, 0, 2, 0}, 1, {}},
        // the start is subtracted once: a range that would fit is refused
        RangeCase{
            "StartCountedOnceInWordModes", kStd, 4, 0, kProgram, {0x100, 0x7FFF, 0x200, 1, 0}, 1, {kBeyondBuffer}},
        RangeCase{"ByteModeEndsAtBufferEnd", kStd, 4, 0, kVerify, {0, 0x7FFF, 0x8000, 0, 0}, 1, {}},
        RangeCase{"ByteModeOneBeyond", kStd, 4, 0, kVerify, {0, 0x7FFF, 0x8001, 0, 0}, 1, {kBeyondBuffer}},
        RangeCase{"BufferStartBeyondTheBuffer", kStd, 4, 0, kRead, {0, 0, 0x10000, 0, 0}, 1, {kBeyondBuffer}},
        RangeCase{"BlankTestIgnoresTheBuffer", kStd, 4, 0, kBlank, {0, 0x7FFF, 0xFFFF, 2, 0}, 1, {}},
        RangeCase{"FiveSocketsAt25V", kGang, 4, 2, kBlank, {0, 0x7FFF, 0, 0, 0x1F}, 1, {kFourSockets}},
        RangeCase{"FiveSocketsAt21V", kGang, 4, 1, kRead, {0, 0x7FFF, 0, 0, 0xF8}, 1, {kFourSockets}},
        RangeCase{"FourSocketsAt21V", kGang, 4, 1, kProgram, {0, 0x7FFF, 0, 0, 0xF0}, 1, {}},
        RangeCase{"EightSocketsAt12V", kGang, 4, 0, kProgram, {0, 0x7FFF, 0, 0, 0xFF}, 1, {}},
        RangeCase{"SocketLimitOnlyOnTheGangAdapter", kStd, 4, 2, kProgram, {0, 0x7FFF, 0, 0, 0xFF}, 1, {}},
        RangeCase{"ThreeFaults",
                  kGang,
                  2,
                  2,
                  kProgram,
                  {0, 0x2000, 0xF000, 0, 0x1F},
                  1,
                  {kBeyondChip, kBeyondBuffer, kFourSockets}},
        // the 16-bit adapter counts the end twice, whatever the Modus value
        RangeCase{"WordsNeedTwoBanks", kWide, 8, 0, kRead, {0, 0xFFFF, 0, 0, 0}, 1, {kBeyondBuffer}},
        RangeCase{"WordsInTwoBanks", kWide, 8, 0, kRead, {0, 0xFFFF, 0, 0, 0}, 2, {}},
        RangeCase{"WordsInTwoBanksFrom2", kWide, 8, 0, kRead, {0, 0xFFFF, 2, 0, 0}, 2, {kBeyondBuffer}},
        // from an odd buffer start the last word's high byte would lie one past the buffer
        RangeCase{"OddStartLastHighBytePastTheBuffer", kWide, 8, 0, kRead, {0, 0xFFFF, 1, 0, 0}, 2, {kBeyondBuffer}},
        RangeCase{"OddStartVerifyAndProgramToo", kWide, 8, 0, kProgram, {0, 0x7FFF, 0x10001, 0, 0}, 2, {kBeyondBuffer}},
        RangeCase{"OddStartWithRoomForTheHighByte", kWide, 8, 0, kVerify, {0, 0x7FFF, 0xFFFF, 0, 0}, 2, {}},
        RangeCase{"OddStartFromAChipStartFits", kWide, 8, 0, kRead, {0x100, 0xFFFF, 0x101, 0, 0}, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Modus value is stored before the verdict, the addresses are not: a refused entry leaves
// start, end and buffer start as SetRange put them.
TEST_F(RangeCheck, ModusIsTakenOverEvenWhenTheRangeFails) {
  SetAdapter(test::Adapter::Standard);
  UseType(2);
  SetRange(0x10, 0x20, 0x30);
  // 0x2000 is one past the last address 0x1FFF of this type, so the check fails.
  EXPECT_FALSE(PassRangeCheck(kRead, {0, 0x2000, 0x500, 2, 0}));
  EXPECT_EQ(settings.wideMode, 2);
  EXPECT_EQ(settings.epromStart, 0x10);
  EXPECT_EQ(settings.epromEnd, 0x20);
  EXPECT_EQ(settings.bufferStart, 0x30);

  SetAdapter(test::Adapter::Wide16);
  UseType(8);
  settings.wideMode = 0;
  // On the 16-bit adapter the entered Modus 2 is not taken over; the setting becomes 1 whatever
  // the entry says.
  EXPECT_TRUE(PassRangeCheck(kRead, {0, 0x100, 0, 2, 0}));
  EXPECT_EQ(settings.wideMode, 1);
}

TEST_F(RangeCheck, TakingTheEntryKeepsWhatTheDialogDoesNotShow) {
  SetAdapter(test::Adapter::Standard);
  UseType(4);
  SetRange(0, 0x7FFF, 0x4000);
  settings.socketMask = 0x0F;
  // Buffer start 0x999 and mask 0x01 differ from the settings on purpose, so a wrong copy of
  // either would show below.
  TakeEpromEntry(kBlank, {0x10, 0x20, 0x999, 1, 0x01});
  EXPECT_EQ(settings.epromStart, 0x10);
  EXPECT_EQ(settings.epromEnd, 0x20);
  EXPECT_EQ(settings.bufferStart, 0x4000);  // the blank test has no buffer field
  EXPECT_EQ(settings.wideMode, 1);
  EXPECT_EQ(settings.socketMask, 0x0F);  // no check boxes outside the gang adapter

  SetAdapter(test::Adapter::Gang);
  TakeEpromEntry(kProgram, {0x10, 0x20, 0x999, 2, 0x01});
  EXPECT_EQ(settings.bufferStart, 0x999);
  EXPECT_EQ(settings.wideMode, 2);
  EXPECT_EQ(settings.socketMask, 0x01);
}

TEST_F(RangeCheck, GalModeRefusesTheBlankTestWithOneBox) {
  UseType(4);
  settings.galMode = true;
  EXPECT_EQ(CheckEpromRange(ConsoleEpromJob(kBlank, {0, 0x9000, 0, 0, 0}), settings.bufferEnd), std::vector<RangeFault>{RangeFault::GalMode});
  EXPECT_FALSE(PassRangeCheck(kBlank, {0, 0x9000, 0, 0, 0}));
  EXPECT_EQ(boxes, (Texts{platform::Cp437("Im GAL-Modus ist kein Eprom-Leertest möglich!")}));
  EXPECT_TRUE(bus.events().empty());
}

}  // namespace
}  // namespace vk
