#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"

namespace vk {
namespace {

// Records what the options asked for, in order.
struct Recorder {
  std::vector<std::string> log;
  std::vector<std::string> knownTypes{"27C256", "2764"};
  CommandLineActions Actions() {
    return {
        [this] {
          if (settings.cardReady) return;  // the card is set up once per run
          settings.cardReady = true;
          log.push_back("setup " + std::to_string(settings.ioBase));
        },
        [this](const std::string& name) {
          log.push_back("type " + name);
          for (const auto& t : knownTypes)
            if (t.size() == name.size() && std::equal(t.begin(), t.end(), name.begin(), [](char a, char b) {
                  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
                }))
              return true;
          return false;
        },
        [this] {
          log.push_back("read " + settings.fileName + " at " + std::to_string(settings.fileStart));
          return true;
        },
        [this] { log.push_back("redraw"); },
    };
  }
};

struct Case {
  std::vector<std::string> args;
  std::string fatal;  // UTF-8, empty = none
  // On a fatal error this holds the calls made up to that point, without a final "redraw".
  std::vector<std::string> log;
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, OutcomeAndOrder) {
  // Sets the last buffer address, so S$BFFFF is accepted and S$C0000, one higher, is refused.
  InitProgrammerSettings(0xBFFFF);
  Recorder recorder;
  auto fatal = ProcessCommandLine(GetParam().args, recorder.Actions());
  // A missing error and an empty text compare as equal here. The expected text is converted
  // because messages come back in code page 437, which matters for the "ü".
  EXPECT_EQ(fatal.value_or(""), platform::Cp437(GetParam().fatal));
  EXPECT_EQ(recorder.log, GetParam().log);
}

// Options act from left to right: S counts only for an L after it, and a T before A sets the card
// up at 640. A$10280 and A66176 are the same number, which would pass as $280 if cut to 16 bits.
// In the last row X1 stops the run, so the read stays logged and A is never reached.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        Case{{}, "", {}}, Case{{"A$2A0"}, "", {"setup 672", "redraw"}}, Case{{"A:$2A0"}, "", {"setup 672", "redraw"}},
        Case{{"A=672"}, "", {"setup 672", "redraw"}}, Case{{"a$2a0"}, "", {"setup 672", "redraw"}},
        Case{{"A$2F0"}, "", {"setup 752", "redraw"}}, Case{{"A$2F8"}, "Basisadressangabe fehlerhaft!", {}},
        Case{{"A511"}, "Basisadressangabe fehlerhaft!", {}}, Case{{"A$1FF"}, "Basisadressangabe fehlerhaft!", {}},
        Case{{"A"}, "Basisadressangabe fehlerhaft!", {}}, Case{{"A$10280"}, "Basisadressangabe fehlerhaft!", {}},
        Case{{"A66176"}, "Basisadressangabe fehlerhaft!", {}}, Case{{"A$2A0X"}, "Basisadressangabe fehlerhaft!", {}},
        Case{{"A$123456789"}, "Basisadressangabe fehlerhaft!", {}},
        Case{{"T2764", "A$2B0"}, "", {"setup 640", "type 2764", "redraw"}},
        Case{{"T2764", "A$300"}, "Basisadressangabe fehlerhaft!", {"setup 640", "type 2764"}},
        Case{{"A$2A0", "A$2B0"}, "", {"setup 672", "redraw"}},
        Case{{"T27c256"}, "", {"setup 640", "type 27c256", "redraw"}},
        Case{{"T"}, "Epromtypangabe fehlerhaft!", {"setup 640", "type "}},
        Case{{"T27C999"}, "Epromtypangabe fehlerhaft!", {"setup 640", "type 27C999"}},
        Case{{"S$1000", "LDUMP.BIN"}, "", {"read DUMP.BIN at 4096", "redraw"}},
        Case{{"LDUMP.BIN", "S$1000"}, "", {"read DUMP.BIN at 0", "redraw"}},
        Case{{"S$C0000"}, "Speicher-Startadressangabe fehlerhaft!", {}}, Case{{"S$BFFFF"}, "", {"redraw"}},
        Case{{"S$FFFFFFFF"}, "Speicher-Startadressangabe fehlerhaft!", {}},
        Case{{"L/tmp/rom.hex"}, "", {"read /tmp/rom.hex at 0", "redraw"}},
        Case{{"L../rom.bin"}, "", {"read ../rom.bin at 0", "redraw"}}, Case{{"Zanything"}, "", {"redraw"}},
        Case{{"/A640"}, "Parameterübergabe fehlerhaft!", {}}, Case{{""}, "Parameterübergabe fehlerhaft!", {}},
        Case{{"LDUMP.BIN", "X1", "A$2A0"}, "Parameterübergabe fehlerhaft!", {"read DUMP.BIN at 0"}}));

TEST(CommandLine, ALaterOptionIsStillCheckedAndStored) {
  InitProgrammerSettings(0xFFFF);
  Recorder recorder;
  ASSERT_FALSE(ProcessCommandLine({"T2764", "A$2B0"}, recorder.Actions()));
  // T already set the card up at 0x280, yet the later A still changes the stored base.
  EXPECT_EQ(settings.ioBase, 0x2B0);
  EXPECT_EQ(ProcessCommandLine({"A$2C0", "A$2F8"}, recorder.Actions()),
            platform::Cp437("Basisadressangabe fehlerhaft!"));
  // The valid first option stays stored; the refused $2F8 does not overwrite it.
  EXPECT_EQ(settings.ioBase, 0x2C0);
}

TEST(CommandLine, ZSetsOnlyTheReadDelay) {
  InitProgrammerSettings(0xFFFF);
  Recorder recorder;
  ASSERT_FALSE(ProcessCommandLine({"z,whatever"}, recorder.Actions()));
  EXPECT_EQ(settings.readDelay, 1);
  EXPECT_EQ(settings.ioBase, 0x280);
  EXPECT_EQ(settings.fileStart, 0);
}

TEST(CommandLine, NumbersReadAsTheOptionsTakeThem) {
  EXPECT_EQ(ReadOptionNumber("2147483647"), 2147483647);
  EXPECT_EQ(ReadOptionNumber("2147483648"), std::nullopt);
  // Hex digits fill the 32-bit pattern, so the top bit makes the result negative, while a decimal
  // above 2147483647 is refused.
  EXPECT_EQ(ReadOptionNumber("$80000000"), INT32_MIN);
  EXPECT_EQ(ReadOptionNumber("$fF"), 255);
  EXPECT_EQ(ReadOptionNumber("$"), std::nullopt);
  EXPECT_EQ(ReadOptionNumber("1 "), std::nullopt);
  EXPECT_EQ(ReadOptionNumber("-1"), std::nullopt);
}

// The card's lock is taken before the options run: the base it is for must be
// the one the card is then set up at.
TEST(CommandLine, TheCardBaseIsTheOneTheFirstSetUpUses) {
  const struct {
    std::vector<std::string> args;
    std::uint16_t base;
  } cases[] = {
      {{}, 0x280},
      {{"Z", "Lrom.bin"}, 0x280},
      {{"A$2A0"}, 0x2A0},
      {{"a=672", "A$2C0"}, 0x2A0},    // the card is set up once, by the first A
      {{"T27C256", "A$2A0"}, 0x280},  // T set the card up before A
      {{"Lx.hex", "A$2F0", "T2764"}, 0x2F0},
      {{"A$300"}, 0x280},  // refused by the options themselves
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardBaseOfCommandLine(c.args, 0x280), c.base) << ::testing::PrintToString(c.args);
    if (c.base == 0x280) continue;
    settings.ioBase = 0x280;
    settings.cardReady = false;
    std::uint16_t setUpAt = 0;
    CommandLineActions actions;
    actions.setUpCard = [&] {
      if (!setUpAt) setUpAt = settings.ioBase;
    };
    actions.selectType = [](const std::string&) { return true; };
    actions.readFile = [] { return true; };
    actions.redrawView = [] {};
    ProcessCommandLine(c.args, actions);
    EXPECT_EQ(setUpAt, c.base);
  }
}

}  // namespace
}  // namespace vk
