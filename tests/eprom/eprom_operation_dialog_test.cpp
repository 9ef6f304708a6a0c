// The EPROM operation dialog on the headless screen over the virtual card:
// its two layouts, the range checks before a start, the operation log as the
// operator sees it, and the abort by Esc or by a click on "~A~bbruch".
#include "eprom/console/eprom_operation_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/card_diagnostics.h"
#include "eprom/console/start_commands.h"
#include "eprom/console/virtual_card_notices.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/palette.h"
#include "tv/program.h"
#include "virtual_card_fixture.h"

namespace vk {
namespace {

const std::string kBlock(1, static_cast<char>(0xDB));
std::string Blocks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kBlock;
  return s;
}
std::string Bar(int filled) { return "|" + Blocks(filled) + std::string(31 - filled, '-') + "|"; }

// Screen origin of the dialog's interior coordinates (the desktop starts at
// screen row 1).
struct Origin {
  int x, y;
};
constexpr Origin kOther{9, 7}, kGang{4, 3};

class DialogTest : public test::VirtualCardTest {
 protected:
  void SetUp() override {
    app.Init();
    SetMessageBoxHandler([this](const std::string& text, std::uint16_t options) {
      boxes.push_back(text);
      EXPECT_EQ(options, 0x0401);
      return std::uint16_t{tv::cmOK};
    });
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    SetMessageBoxHandler(nullptr);
  }

  void Standard27256(const std::string& faults = "") {
    Open("adapter = standard\nsocket1 = 27C256\n" + faults);
    SetAdapter(test::Adapter::Standard);
    UseType(4);
  }

  std::string Text(Origin o, int x, int y, int width) const {
    return driver.Screen().Text(o.y + y, o.x + x, o.x + x + width);
  }
  std::uint8_t Attr(Origin o, int x, int y) const { return driver.Screen().Attribute(o.x + x, o.y + y); }
  // Replaces the text of the input line at (x, y) of the dialog.
  void Enter(Origin o, int x, int y, const std::string& text) {
    driver.Click(o.x + x + 1, o.y + y);
    driver.Key(tv::CtrlCode('y'));
    driver.Type(text);
  }
  // Events that the polls of a running operation take and lose.
  void Lose(int polls) {
    for (int i = 0; i < polls; ++i) driver.Key(tv::CharKey('x'));
  }
  int PowerUps() const {
    int n = 0;
    for (const auto& e : bus.events()) n += e.kind == platform::PortEvent::Kind::Out && e.port == 0x285 && e.value != 0;
    return n;
  }

  mutable tv::HeadlessDriver driver;
  tv::Program app{driver};
  std::vector<std::string> boxes;
};

TEST_F(DialogTest, StandardLayoutShowsTheFieldsFromTheSettings) {
  Standard27256();
  SetRange(0x123, 0x4567, 0x89AB);
  settings.wideMode = 2;
  for (std::uint16_t command : {cmStartBlankTest, cmStartRead, cmStartVerify, cmStartProgram}) {
    SCOPED_TRACE(command);
    const bool blank = command == cmStartBlankTest;
    driver.Then([&] {
      const Origin o = kOther;
      const std::string title = command == cmStartBlankTest ? "Eprom Leertest"
                                : command == cmStartRead    ? "Eprom auslesen"
                                : command == cmStartVerify  ? "Eprom vergleichen"
                                                            : "Eprom programmieren";
      EXPECT_NE(driver.Screen().Text(o.y, o.x, 71).find(" " + title + " "), std::string::npos);
      EXPECT_EQ(Text(o, 8, 2, 8) + Text(o, 8, 3, 8), "Eprom   Start   ");
      EXPECT_EQ(Text(o, 8, 4, 7), " 00123 ");
      EXPECT_EQ(Text(o, 21, 2, 8) + Text(o, 21, 3, 8), "Eprom   Ende    ");
      EXPECT_EQ(Text(o, 21, 4, 7), " 04567 ");
      EXPECT_EQ(Text(o, 34, 2, 8) + Text(o, 34, 4, 7), blank ? std::string(15, ' ') : "Speicher 089AB ");
      EXPECT_EQ(Text(o, 44, 3, 5), "Modus");
      EXPECT_EQ(Text(o, 44, 6, 14), std::string(" (") + '\x07' + ") 16-Bit H ");
      EXPECT_NE(Text(o, 44, 8, 11).find("Start"), std::string::npos);
      EXPECT_NE(Text(o, 44, 10, 11).find("Abbruch"), std::string::npos);
      // The abort poll's fixed face is where the button is drawn.
      EXPECT_NE(driver.Screen().Text(17, 54, 63).find("Abbruch"), std::string::npos);
      EXPECT_EQ(Text(o, 8, 6, 33), Bar(0)) << "an empty log";
    });
    driver.Key(tv::kbEsc);
    RunEpromOperationDialog(command);
  }
}

TEST_F(DialogTest, GangLayoutHasSocketsAndEightLogLines) {
  Open("adapter = gang\n");
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  settings.socketMask = 0x85;
  driver.Then([&] {
    const Origin o = kGang;
    EXPECT_NE(driver.Screen().Text(o.y).find(" Eprom vergleichen "), std::string::npos);
    EXPECT_EQ(Text(o, 3, 6, 6), "Sockel");
    for (int i = 0; i < 8; ++i) {
      const bool checked = (0x85 >> i) & 1;
      EXPECT_EQ(Text(o, 2, 7 + i, 6), std::string(" [") + (checked ? 'X' : ' ') + "] " + std::to_string(i + 1)) << i;
      EXPECT_EQ(Text(o, 12, 7 + i, 33), Bar(0)) << i;
    }
    EXPECT_EQ(Text(o, 44, 2, 5), "Modus");
    EXPECT_NE(Text(o, 58, 3, 11).find("Start"), std::string::npos);
    EXPECT_NE(driver.Screen().Text(8, 63, 72).find("Abbruch"), std::string::npos);
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartVerify);
}

TEST_F(DialogTest, SixteenBitLayoutHasNoModusAndNoSockets) {
  Open("adapter = 16bit\n");
  SetAdapter(test::Adapter::Wide16);
  UseType(8);
  driver.Then([&] {
    const Origin o = kOther;
    EXPECT_EQ(Text(o, 44, 3, 14), std::string(14, ' '));
    EXPECT_EQ(Text(o, 44, 4, 14), std::string(14, ' '));
    EXPECT_EQ(Text(o, 8, 6, 33), Bar(0));
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartRead);
}

// A failing range shows its boxes in order and starts nothing; once the range
// passes, the input line's own check follows; the values of the last
// operation show when the dialog opens again.
TEST_F(DialogTest, RangeChecksComeBeforeTheInputLinesAndNothingStartsUntilBothPass) {
  Open("adapter = standard\nsocket1 = 27C64\n");
  SetAdapter(test::Adapter::Standard);
  UseType(2);
  const Origin o = kOther;
  Enter(o, 8, 4, "100");
  Enter(o, 21, 4, "2000");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(boxes, (std::vector<std::string>{"End-Adresse > Eprom !"}));
    EXPECT_EQ(PowerUps(), 0);
    boxes.clear();
  });
  Enter(o, 21, 4, "FF");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(boxes, (std::vector<std::string>{"Start-Adresse > End-Adresse !"}));
    boxes.clear();
  });
  Enter(o, 8, 4, "1G");  // unreadable: the range checks see 0 and pass
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(boxes, (std::vector<std::string>{"Eingabe nur von 0 bis 1FFFF."}));
    EXPECT_EQ(PowerUps(), 0);
    EXPECT_EQ(settings.epromEnd, 0x1FFF) << "a refused range is not taken over";
    boxes.clear();
  });
  Enter(o, 8, 4, "10");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_EQ(PowerUps(), 1);
    EXPECT_EQ(Text(o, 13, 8, 8), "    O.K.");
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartBlankTest);

  driver.Then([&] { EXPECT_EQ(Text(o, 8, 4, 7) + Text(o, 21, 4, 7), " 00010  000FF "); });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartBlankTest);
}

TEST_F(DialogTest, GangSocketLimitAtHighVoltageKeepsTheCardUntouched) {
  Open("adapter = gang\nsocket1 = 2764\nsocket2 = 2764\nsocket3 = 2764\nsocket4 = 2764\nsocket5 = 2764\n");
  SetAdapter(test::Adapter::Gang);
  UseType(2, 10, 25, 3, 2);
  settings.socketMask = 0x1F;
  SetRange(0, 0xFF);
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(boxes, std::vector<std::string>{platform::Cp437("Bei diesem Epromtyp max. 4 Stück zulässig!")});
    EXPECT_TRUE(bus.events().empty());
  });
  driver.Click(kGang.x + 2 + 1, kGang.y + 11);  // socket 5 off
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Text(kGang, 45, 6 + s, 8), "    O.K.") << s;
    EXPECT_EQ(settings.socketMask, 0x0F);
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartBlankTest);
}

TEST_F(DialogTest, GalModeBlankTestIsRefusedWithoutTouchingTheCard) {
  Open("adapter = gal\n");
  settings.galMode = true;
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(bus.events().empty());
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartBlankTest);
}

// A whole-chip pass polls 31 times and fills the bar; the result stands in
// row 2 from column 5, the failure detail in row 3; "$" texts blink without
// their "$", the others are steady; the status names the pass while it runs.
TEST_F(DialogTest, LogShowsBarResultDetailAndBlinkingTexts) {
  Standard27256("fault = socket1 notErased 0x7FF0 0x12\nfault = socket1 unstable 0x7FF8\n");
  const Origin o = kOther;
  driver.Key(tv::kbEnter);
  Lose(31);
  driver.Then([&] {
    const std::uint8_t colour = Attr(o, 8, 6);
    EXPECT_EQ(Text(o, 8, 6, 33), Bar(31));
    EXPECT_EQ(Text(o, 13, 8, 28), platform::Cp437(" Eprom nicht gelöscht!") + std::string(6, ' '));
    EXPECT_EQ(Attr(o, 14, 8), colour);
    EXPECT_EQ(Text(o, 8, 9, 33), " Eprom-Adr.: 07FF0 = 12" + std::string(10, ' '));
    EXPECT_EQ(Text(o, 12, 11, 33), std::string(33, ' '));
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartBlankTest);
  EXPECT_EQ(Beeps(), 1);

  // One poll in the read pass, one in its verify pass: the second shows the
  // screen while the verify runs.
  settings.progressStep = 0x80;
  SetRange(0x7F00, 0x7FFF, 0);
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(Text(o, 12, 11, 33), "    Vergleichen" + std::string(18, ' '));
    EXPECT_EQ(Attr(o, 16, 11), Attr(o, 8, 6) | tv::kBlinkBit);
    EXPECT_EQ(Attr(o, 27, 11), Attr(o, 8, 6)) << "the blanks after it are steady";
    EXPECT_EQ(Text(o, 8, 6, 33), Bar(1));
  });
  driver.Then([&] {
    const std::uint8_t colour = Attr(o, 8, 6);
    EXPECT_EQ(Text(o, 13, 8, 15), " Eprom defekt! ");
    EXPECT_EQ(Attr(o, 14, 8), colour | tv::kBlinkBit);
    EXPECT_EQ(Attr(o, 27, 8), colour) << "the blanks after it are steady";
    EXPECT_EQ(Text(o, 8, 9, 33), std::string(33, ' ')) << "no detail";
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartRead);
  EXPECT_EQ(Beeps(), 2);
}

// Programming a location that will not take its byte: the pass keeps its
// bar and shows the location, chip and buffer value.
TEST_F(DialogTest, ProgrammingFailureShowsTheLocation) {
  Standard27256("fault = socket1 neverPrograms 0x42\n");
  for (std::uint32_t a = 0; a < 0x100; ++a) WriteBufferByte(a, 0x00);
  SetRange(0, 0xFF);
  const Origin o = kOther;
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(Text(o, 13, 8, 26), "Programmierung fehlerhaft!");
    EXPECT_EQ(Text(o, 8, 9, 33), "Eprom:00042=FF Speicher:00042=00" + std::string(1, ' '));
    EXPECT_EQ(Text(o, 12, 11, 33), std::string(33, ' ')) << "status cleared";
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartProgram);
}

// A used chip that holds 0x00 where the image needs 0x5A: before the first
// pulse a box names the location and starts on "~N~ein", so Enter programs
// nothing; "~J~a" programs, and the chip fails where it must.
TEST_F(DialogTest, AChipThatCannotTakeTheImageIsNamedAndNeinProgramsNothing) {
  SetMessageBoxHandler(nullptr);
  std::string image(0x8000, '\xFF');
  image[0x12] = '\x00';
  Preload(1, "27C256", image);
  Standard27256();
  SetRange(0, 0xFF);
  for (std::uint32_t a = 0; a < 0x100; ++a) WriteBufferByte(a, 0x5A);
  const Origin o = kOther;
  // The box: 52 x 9, centred on the desktop; text from its column 3, row 2.
  const auto boxRow = [&](int row) { return driver.Screen().Text(8 + row, 14 + 3, 14 + 3 + 41); };
  for (const bool anyway : {false, true}) {
    SCOPED_TRACE(anyway);
    driver.Key(tv::kbEnter);
    driver.Then([&, anyway] {
      EXPECT_NE(driver.Screen().Text(8, 14, 66).find(" Warnung "), std::string::npos);
      EXPECT_EQ(boxRow(2), "Das Eprom kann die Daten nicht aufnehmen:");
      EXPECT_EQ(boxRow(3), "Eprom-Adr.: 00012 = 00, Speicher = 5A    ");
      EXPECT_EQ(boxRow(5), "Trotzdem programmieren?" + std::string(18, ' '));
      EXPECT_EQ(PowerUps(), anyway ? 2 : 1) << "the check's read, nothing more";
    });
    driver.Key(anyway ? tv::CharKey('j') : tv::kbEnter);
    driver.Then([&, anyway] {
      if (anyway) {
        EXPECT_EQ(Text(o, 13, 8, 26), "Programmierung fehlerhaft!");
        EXPECT_EQ(Text(o, 8, 9, 33), "Eprom:00012=00 Speicher:00012=5A ");
      } else {
        EXPECT_EQ(PowerUps(), 1) << "Nein programs nothing";
        EXPECT_EQ(Text(o, 8, 6, 33), Bar(0));
        EXPECT_EQ(Text(o, 13, 8, 26), std::string(26, ' '));
      }
      ExpectSafe();
    });
  }
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartProgram);
}

// On the gang adapter each socket whose chip cannot take the image has its
// line; a socket that can take it is not named.
TEST_F(DialogTest, GangQuestionNamesEachSocketThatCannotTakeTheImage) {
  SetMessageBoxHandler(nullptr);
  std::string first(0x8000, '\xFF'), third(0x8000, '\xFF');
  first[0x3] = '\x0F';
  third[0x7] = '\x00';
  Preload(1, "27C256", first);
  Preload(3, "27C256", third);
  Open("adapter = gang\nsocket1 = 27C256\nsocket2 = 27C256\nsocket3 = 27C256\n");
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  settings.socketMask = 0x07;
  SetRange(0, 0xF);
  for (std::uint32_t a = 0; a < 0x10; ++a) WriteBufferByte(a, 0xF0);
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    // 52 x 10 now: one more row of text
    const auto boxRow = [&](int row) { return driver.Screen().Text(7 + row, 17, 17 + 47); };
    EXPECT_EQ(boxRow(2), platform::Cp437("Diese Eproms können die Daten nicht aufnehmen: "));
    EXPECT_EQ(boxRow(3), "Sockel 1: Eprom-Adr.: 00003 = 0F, Speicher = F0");
    EXPECT_EQ(boxRow(4), "Sockel 3: Eprom-Adr.: 00007 = 00, Speicher = F0");
    EXPECT_EQ(boxRow(6), "Trotzdem programmieren?" + std::string(24, ' '));
  });
  driver.Key(tv::kbEsc);
  driver.Then([&] { EXPECT_EQ(PowerUps(), 3) << "three checks, no programming"; });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartProgram);
}

// A 2764 chosen with a 27C256 in the socket: after each programming run the
// warning says in words which rule broke first, at an address of the 2764
// (the card counts 0x4000 in the 27C256), and that the result cannot be
// trusted; the second run repeats the first's breaks and warns again.
TEST_F(DialogTest, EveryJobThatBreaksARuleWarnsInWords) {
  SetMessageBoxHandler(nullptr);
  Open("adapter = standard\nsocket1 = 27C256\n");
  SetAdapter(test::Adapter::Standard);
  UseType(2);
  SetRange(0, 1);
  WriteBufferByte(0, 0x12);
  WriteBufferByte(1, 0x34);
  const auto diagnostics = DiagnosticsOf(*slot.card);
  WatchCardDiagnostics(diagnostics.get());
  // The box: 56 x 11 on the desktop, its text from column 3 of row 2.
  const auto boxText = [&] {
    std::string text;
    for (int row = 2; row < 8; ++row) text += driver.Screen().Text(7 + row, 15, 15 + 51) + "|";
    return text;
  };
  for (int run = 0; run < 2; ++run) {
    driver.Key(tv::kbEnter);
    driver.Then([&] {
      EXPECT_NE(driver.Screen().Text(7, 12, 68).find(" Warnung "), std::string::npos);
      const std::string text = boxText();
      // The first break: the 2764's pulse on A14 of the 27C256 changes an input while its pulse lasts.
      EXPECT_EQ(text, platform::Cp437("Adresse, Daten oder Spannung ändern sich während   |"
                                      "des Programmierimpulses im Sockel 1, Adresse 00000,|"
                                      "dazu 1 weiterer Verstoß.                           |"
                                      "Das Ergebnis ist nicht verlässlich.                |") +
                          std::string(51, ' ') + "|" + std::string(51, ' ') + "|");
    });
    driver.Key(tv::kbEnter);
  }
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartProgram);
  WatchCardDiagnostics(nullptr);
}

// On the gang layout the message shows its first 25 characters beside the
// bar, a dropped socket's detail replaces its bar.
TEST_F(DialogTest, GangLinesCutTheMessageAndPutTheDetailOverTheBar) {
  Open("adapter = gang\nfault = gangSocketFails 2\n");
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  settings.socketMask = 0x03;
  for (std::uint32_t a = 0; a < 0x10; ++a) WriteBufferByte(a, static_cast<std::uint8_t>(a));
  SetRange(0, 0xF);
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(Text(kGang, 12, 7, 58), Bar(0) + "Eprom fertig programmiert");
    EXPECT_EQ(Text(kGang, 12, 8, 58), "Eprom:00000=FF Speicher:00000=00 Programmierung fehlerhaft");
    EXPECT_EQ(Text(kGang, 12, 9, 33), Bar(0)) << "socket 3 not used";
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartProgram);
  EXPECT_EQ(Beeps(), 1);
}

// Esc during the verify of socket 3: sockets 1 and 2 have their results,
// line 3 its partial bar and no message, the later lines stay empty.
TEST_F(DialogTest, GangAbortLeavesTheLaterSocketsUntouched) {
  Open("adapter = gang\n");
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  settings.socketMask = 0xFF;
  driver.Key(tv::kbEnter);
  Lose(2 * 31 + 5);
  driver.Key(tv::kbEsc);
  driver.Then([&] {
    for (int s = 1; s <= 8; ++s) {
      const std::string bar = s < 3 ? Bar(31) : s == 3 ? Bar(6) : Bar(0);
      const std::string message = s < 3 ? "    O.K." : "";
      EXPECT_EQ(Text(kGang, 12, 6 + s, 58), bar + message + std::string(25 - message.size(), ' ')) << s;
    }
    EXPECT_EQ(Text(kGang, 15, 15, 13), "     Abbruch!");
    ExpectSafe();
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartVerify);
}

// While a pass runs the row under the bar (the gang layout: beside the
// status) shows how far it is and how long the rest takes; the result
// takes its place.
TEST_F(DialogTest, ARunningPassShowsItsPercentageAndTheTimeLeft) {
  for (const bool gang : {false, true}) {
    SCOPED_TRACE(gang);
    Open(gang ? "adapter = gang\n" : "adapter = standard\nsocket1 = 27C256\n");
    SetAdapter(gang ? test::Adapter::Gang : test::Adapter::Standard);
    UseType(4);
    settings.socketMask = 0x01;
    const Origin o = gang ? kGang : kOther;
    const auto estimate = [&] { return gang ? Text(o, 56, 15, 15) : Text(o, 8, 7, 33); };
    driver.Key(tv::kbEnter);
    Lose(9);
    driver.Then([&] {
      // 11 of the 31 steps done when the check after nine lost polls comes
      const std::string text = estimate();
      EXPECT_TRUE(text.starts_with(gang ? "35 % noch " : " 35 % noch ")) << text;
      EXPECT_EQ(text[text.find(':') + 3], ' ') << text;
    });
    Lose(40);
    driver.Then([&] {
      EXPECT_EQ(estimate(), std::string(gang ? 15 : 33, ' ')) << "the result in its place";
      EXPECT_EQ(Text(o, gang ? 45 : 13, gang ? 7 : 8, 8), "    O.K.");
    });
    driver.Key(tv::kbEsc);
    RunEpromOperationDialog(cmStartVerify);
  }
}

struct AbortCase {
  const char* name;
  std::vector<tv::Event> during;  // the events the polls take, in order
  int bar;                        // the bar when the operation stopped
};

void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class Abort : public DialogTest, public ::testing::WithParamInterface<AbortCase> {};

// Other keys and clicks are lost one per poll; Esc or a click on the face of
// "~A~bbruch" ends the operation at the poll that takes it.
TEST_P(Abort, StopsAtThePollThatTakesTheAbort) {
  Standard27256();
  const Origin o = kOther;
  driver.Key(tv::kbEnter);
  for (const tv::Event& e : GetParam().during) driver.Push(e);
  driver.Then([&] {
    EXPECT_EQ(Text(o, 12, 11, 13), "     Abbruch!");
    EXPECT_EQ(Attr(o, 12, 11) & tv::kBlinkBit, 0);
    EXPECT_EQ(Text(o, 8, 6, 33), Bar(GetParam().bar));
    EXPECT_EQ(Text(o, 13, 8, 8), std::string(8, ' ')) << "no result text";
    ExpectSafe();
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartVerify);
  EXPECT_EQ(Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Events, Abort,
    ::testing::Values(
        AbortCase{"Esc", {tv::Event::Key(tv::kbEsc)}, 1},
        AbortCase{"EscAfterOtherKeys",
                  {tv::Event::Key(tv::CharKey('x')), tv::Event::Key(tv::kbEnter), tv::Event::Key(tv::kbEsc)},
                  3},
        AbortCase{"ClickOnTheFace", {tv::Event::Mouse(tv::evMouseDown, {54, 17})}, 1},
        AbortCase{"ClickOnTheFaceEnd", {tv::Event::Mouse(tv::evMouseDown, {62, 17})}, 1},
        AbortCase{"ClickBesideTheFaceIsLost",
                  {tv::Event::Mouse(tv::evMouseDown, {53, 17}), tv::Event::Mouse(tv::evMouseDown, {63, 17}),
                   tv::Event::Mouse(tv::evMouseDown, {58, 18}), tv::Event::Key(tv::kbEsc)},
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

// A range of 0x401 addresses polls once. The abort follows the button: after
// the dialog was dragged, a click on "~A~bbruch" where it is drawn aborts,
// one where it first stood is lost.
TEST_F(DialogTest, ClickAbortsWhereTheButtonIsDrawnAfterTheDialogMoved) {
  Standard27256();
  SetRange(0, 0x400);
  const Origin o = kOther;
  // Drag the dialog four rows up by its title row.
  driver.MouseDown(o.x + 20, o.y);
  driver.MouseMove(o.x + 20, o.y - 4);
  driver.MouseUp(o.x + 20, o.y - 4);
  driver.Then([&] { EXPECT_NE(driver.Screen().Text(13, 54, 63).find("Abbruch"), std::string::npos); });
  driver.Key(tv::kbEnter);
  driver.Push(tv::Event::Mouse(tv::evMouseDown, {58, 17}));  // where it stood: lost
  driver.Then([&] { EXPECT_EQ(driver.Screen().Text(o.y + 4, o.x + 13, o.x + 21), "    O.K."); });
  driver.Key(tv::kbEnter);
  driver.Push(tv::Event::Mouse(tv::evMouseDown, {58, 13}));  // the moved button: abort
  driver.Then([&] {
    EXPECT_EQ(driver.Screen().Text(o.y + 7, o.x + 12, o.x + 25), "     Abbruch!");
    EXPECT_EQ(driver.Screen().Text(o.y + 4, o.x + 13, o.x + 21), std::string(8, ' '));
    ExpectSafe();
  });
  driver.Key(tv::kbEsc);
  RunEpromOperationDialog(cmStartBlankTest);
}

}  // namespace
}  // namespace vk
