#include "shell/console_application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "card/card_ports.h"
#include "platform/cp437.h"
#include "platform/port_bus.h"
#include "settings/console/programmer_settings.h"
#include "shell/card_setup.h"
#include "shell/command_line.h"
#include "shell/data_file_commands.h"
#include "shell/load_save_commands.h"
#include "shell/memory_view.h"
#include "shell/program_commands.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/menu_bar.h"
#include "tv/palette.h"
#include "types/console/console_types.h"
#include "types/console/program_state.h"
#include "types/type_files.h"
#include "types/type_list.h"
#include "types/type_select.h"
#include "views/buffer_view.h"
#include "views/fuse_map_view.h"

namespace vk {
namespace {

using platform::PortEvent;
using Kind = PortEvent::Kind;

constexpr std::uint8_t kStandardByte = 0x5A;
constexpr int kTypeLineRow = 21;  // the buffer view's type line on the screen

// The console's screen on the headless driver, the card on a recording bus
// that answers the adapter byte; the type files come from an empty start
// directory, so each family's shipped defaults are loaded.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chdir(start.path().c_str()), 0);
    AttachCardBus(&bus);
    ResetProgramState(7);
    settings.currentDir = start.path();
    SetShippedTypesDir(test::BinaryDir() + "/types/");
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    AttachCardBus(nullptr);
    SetShippedTypesDir("");
    ASSERT_EQ(::chdir(test::BinaryDir().c_str()), 0);
  }

  void StartWith(std::uint8_t adapterByte) {
    bus.SetInValue(0x287, adapterByte);
    app = std::make_unique<ConsoleApplication>(driver, simulated);
    SetUpCard(*app);
  }
  // Changes the adapter on the card and chooses "~A~dapter".
  void ChangeAdapter(std::uint8_t adapterByte) {
    driver.Then([this, adapterByte] { bus.SetInValue(0x287, adapterByte); });
    driver.Command(cmAdapter);
  }
  std::string Row(int y) const { return platform::Utf8(driver.Screen().Text(y)); }
  // The status line's columns that the memory view leaves free.
  std::string StatusText() const { return platform::Utf8(driver.Screen().Text(24, 0, MemoryView::kLeft)); }
  std::uint8_t AttributeOf(int y, const std::string& text) const {
    std::size_t x = driver.Screen().Text(y).find(text);
    EXPECT_NE(x, std::string::npos) << text;
    return driver.Screen().Attribute(static_cast<int>(x), y);
  }
  void RunUntilQuit() {
    driver.Key(tv::kbAltX);
    app->Run();
  }

  test::TempDir start;
  platform::RecordingBus bus;
  mutable tv::HeadlessDriver driver;
  bool simulated = false;
  std::unique_ptr<ConsoleApplication> app;
};

TEST_F(ConsoleTest, StartUpScreenWithTheStandardAdapter) {
  StartWith(kStandardByte);
  driver.Then([&] {
    EXPECT_EQ(Row(0), "  ≡  Datei  Typ  Leertest  Auslesen  Vergleichen  Programmieren" + std::string(17, ' '));
    EXPECT_EQ(StatusText(), " Editor " + std::string(37, ' '));
    EXPECT_EQ(platform::Utf8(driver.Screen().Text(24, 45)), "Standardadapter  Speicher:   448 KB");
    const tv::Palette app = tv::ApplicationPalette();
    for (const char* chip : {"eertest", "uslesen", "ergleichen", "rogrammieren"})
      EXPECT_EQ(AttributeOf(0, chip), app[2]) << chip << " should be greyed";
    EXPECT_EQ(AttributeOf(0, "atei"), app[1]);
    EXPECT_EQ(driver.Screen().Attribute(50, 24), app[0]);
    // This is the first screen the terminal got, whole and in one flush: no
    // earlier one showed the chip commands enabled.
    EXPECT_EQ(driver.Flushes(), 1);
    const int chipX = static_cast<int>(driver.Screen().Text(0).find("eertest"));
    EXPECT_EQ(driver.Shown().Attribute(chipX, 0), app[2]);
    EXPECT_EQ(driver.Shown().Dump(), driver.Screen().Dump());
  });
  RunUntilQuit();
  EXPECT_NE(app->GetBufferView(), nullptr);
  EXPECT_EQ(app->GetFuseView(), nullptr);
  EXPECT_EQ(app->GetBufferView()->Bounds(), tv::Rect(0, 0, 80, 23));
}

TEST_F(ConsoleTest, SetUpResetsTheCardThenReadsTheAdapterByteOnce) {
  settings.ioBase = 0x2A0;
  bus.SetInValue(0x2A7, 0xF7);
  app = std::make_unique<ConsoleApplication>(driver, simulated);
  SetUpCard(*app);
  SetUpCard(*app);
  const std::vector<PortEvent> expected{{Kind::Out, 0x2A4, 0},
                                        {Kind::Out, 0x2A2, 0},
                                        {Kind::Out, 0x2A3, 0},
                                        {Kind::Out, 0x2A5, 0},
                                        {Kind::In, 0x2A7, 0xF7}};
  ASSERT_GE(bus.events().size(), expected.size());
  EXPECT_EQ(std::vector<PortEvent>(bus.events().begin(), bus.events().begin() + 5), expected);
  EXPECT_EQ(std::count_if(bus.events().begin(), bus.events().end(),
                          [](const PortEvent& e) { return e.kind == Kind::In && e.port == 0x2A7; }),
            1);
}

TEST_F(ConsoleTest, AdapterByteChoosesModeNameFamilyAndView) {
  struct Case {
    std::uint8_t byte;
    const char* name;
    std::uint16_t family;
    bool gang, wide, gal;
  };
  const Case cases[] = {{0x00, "Gangadapter    ", 1, true, false, false},
                        {0xFD, "16-Bit Adapter ", 2, false, true, false},
                        {0xF7, "GAL-Adapter    ", 3, false, false, true},
                        {0xFF, "Standardadapter", 1, false, false, false},
                        {0x12, "Standardadapter", 1, false, false, false}};
  StartWith(kStandardByte);
  for (const Case& c : cases) {
    ChangeAdapter(c.byte);
    driver.Then([&] {
      EXPECT_EQ(settings.adapterName, c.name);
      EXPECT_EQ(settings.typeFileNo, c.family);
      EXPECT_EQ(std::tuple(settings.gangAdapter, settings.wideAdapter, settings.galMode),
                std::tuple(c.gang, c.wide, c.gal));
      EXPECT_EQ(typeList.loadedFileNo, c.family);
      EXPECT_GT(typeList.count, 0);
      EXPECT_EQ(platform::Utf8(driver.Screen().Text(24, 45, 60)), c.name);
      EXPECT_EQ(app->GetFuseView() != nullptr, c.gal) << int(c.byte);
      EXPECT_EQ(app->GetBufferView() != nullptr, !c.gal) << int(c.byte);
      if (c.gal) {
        EXPECT_EQ(app->GetFuseView()->Bounds(), tv::Rect(0, 1, 80, 22));
      }
    });
  }
  RunUntilQuit();
}

TEST_F(ConsoleTest, ChipCommandsFollowTheCurrentType) {
  StartWith(kStandardByte);
  const tv::Palette palette = tv::ApplicationPalette();
  driver.Then([&] {
    EXPECT_FALSE(tv::View::CommandEnabled(cmProgram));
    ASSERT_TRUE(SelectType(1, true));
    app->GetBufferView()->DrawView();
  });
  driver.Then([&] {
    EXPECT_TRUE(tv::View::CommandEnabled(cmProgram));
    EXPECT_EQ(AttributeOf(0, "rogrammieren"), palette[1]);
    EXPECT_NE(Row(kTypeLineRow).find(typeList.at(1).name()), std::string::npos) << Row(kTypeLineRow);
  });
  // A new family's list clears the current type again, also on the screen.
  ChangeAdapter(0xFD);
  driver.Then([&] {
    EXPECT_EQ(settings.currentTypeIndex, 0);
    EXPECT_FALSE(tv::View::CommandEnabled(cmBlankTest));
    EXPECT_EQ(Row(kTypeLineRow), "│" + std::string(78, ' ') + "│");
  });
  RunUntilQuit();
}

// The current type is a copy: deleting its record in "Epromtyp wählen" keeps
// it current, on the type line and for the chip commands.
TEST_F(ConsoleTest, DeletingTheCurrentTypesRecordKeepsItCurrent) {
  StartWith(kStandardByte);
  const tv::Palette palette = tv::ApplicationPalette();
  int position = 0;
  driver.Then([&] {
    position = FindTypeByName("27C256");
    ASSERT_NE(position, 0);
    ASSERT_TRUE(SelectType(position, true));
  });
  driver.Key(tv::kbAltT);  // the dialog opens on the current type
  driver.Key(tv::kbAltL);  // "~L~öschen"
  driver.Then([&] { EXPECT_NE(driver.Screen().Dump().find("Daten von 27C256 wirklich"), std::string::npos); });
  driver.Key(tv::AltCode('j'));
  driver.Key(tv::kbAltA);  // "~A~bbruch": the list is saved without it
  driver.Then([&] {
    EXPECT_NE(typeList.at(position).name(), "27C256");
    EXPECT_EQ(FindTypeByName("27C256"), 0);
    EXPECT_NE(settings.currentTypeIndex, 0);
    EXPECT_EQ(settings.currentType.name(), "27C256");
    EXPECT_TRUE(tv::View::CommandEnabled(cmProgram));
    EXPECT_EQ(AttributeOf(0, "rogrammieren"), palette[1]);
    EXPECT_EQ(Row(kTypeLineRow).find("│ 27C256      Intel       32K x 8 CMOS    VPP: 12.5V"), 0u) << Row(kTypeLineRow);
  });
  driver.Key(tv::kbAltP);
  driver.Then([&] { EXPECT_NE(driver.Screen().Dump().find("Eprom programmieren"), std::string::npos); });
  driver.Key(tv::kbEsc);
  RunUntilQuit();
}

TEST_F(ConsoleTest, SameAdapterAgainKeepsTheCurrentType) {
  StartWith(0x00);
  driver.Then([&] { settings.currentTypeIndex = 2; });
  ChangeAdapter(kStandardByte);  // standard and gang share their family
  driver.Then([&] { EXPECT_EQ(settings.currentTypeIndex, 2); });
  RunUntilQuit();
}

// Keys and clicks go to what the operator sees under them: a dialog's own
// hot key wins over the status line's, a click on the memory view is no
// click on the status line's last key, and Alt-Space opens the system menu.
TEST_F(ConsoleTest, KeysAndClicksReachWhatIsDrawnWhereTheyLand) {
  StartWith(kStandardByte);
  driver.Key(tv::kbAltT);
  driver.Then([&] { ASSERT_NE(Row(4).find("Epromtyp wählen"), std::string::npos) << driver.Screen().Dump(); });
  driver.Key(tv::kbAltE);  // "~E~dit" of the dialog, not "~E~ditor" of the status line
  driver.Then([&] { EXPECT_NE(driver.Screen().Dump().find("Epromtyp editieren"), std::string::npos); });
  driver.Key(tv::kbEsc);
  driver.Key(tv::kbEsc);
  driver.Then([&] { EXPECT_EQ(StatusText(), " Editor " + std::string(37, ' ')); });

  driver.Key(tv::kbAltE);
  driver.Then([&] { EXPECT_EQ(driver.Screen().Text(24, 40), "Quit Standardadapter  Speicher:   448 KB"); });
  driver.Click(MemoryView::kLeft, 24);  // the "S" of "Standardadapter"
  driver.Then([&] { EXPECT_EQ(StatusText().substr(0, 8), "Adresse "); });
  driver.Click(41, 24);  // the "u" of "Quit"
  driver.Then([&] { EXPECT_EQ(StatusText().substr(0, 8), " Editor "); });

  driver.Key(tv::kbAltSpace);
  driver.Then([&] { EXPECT_NE(driver.Screen().Dump().find("> VELDRASKONIT <"), std::string::npos); });
  driver.Key(tv::kbEsc);
  driver.Then([&] { EXPECT_EQ(driver.Screen().Dump().find("> VELDRASKONIT <"), std::string::npos); });
  RunUntilQuit();
}

TEST_F(ConsoleTest, EditorStatusLinesByModeAndBack) {
  StartWith(kStandardByte);
  driver.Key(tv::kbAltE);
  driver.Then([&] {
    // The five keys give up their leading blank so that the last column
    // stays blank before the memory view.
    EXPECT_EQ(StatusText(), "Adresse  Checksumme  Füllen  HEX/ASCII  Quit ");
    EXPECT_TRUE(settings.editorActive);
    EXPECT_EQ(platform::Utf8(driver.Screen().Text(24, 45)), "Standardadapter  Speicher:   448 KB");
  });
  driver.Key(tv::kbAltH);
  driver.Key(tv::kbAltH);
  driver.Then([&] { EXPECT_TRUE(app->GetBufferPosition().hexMode); });
  driver.Key(tv::kbAltQ);
  driver.Then([&] {
    EXPECT_EQ(StatusText(), " Editor " + std::string(37, ' '));
    EXPECT_FALSE(settings.editorActive);
  });
  ChangeAdapter(0xF7);
  driver.Key(tv::kbAltE);
  driver.Then([&] { EXPECT_EQ(StatusText(), " Quit " + std::string(39, ' ')); });
  // The adapter command ends editor mode.
  ChangeAdapter(0xF7);
  driver.Then([&] {
    EXPECT_FALSE(settings.editorActive);
    EXPECT_EQ(StatusText(), " Editor " + std::string(37, ' '));
  });
  driver.Key(tv::kbAltE);
  RunUntilQuit();  // Alt-X ends the program in editor mode too
  EXPECT_TRUE(settings.editorActive);
}

TEST_F(ConsoleTest, EachCommandOpensItsDialogInEachMode) {
  struct Case {
    std::uint8_t adapter;
    std::uint16_t command;
    const char* title;
  };
  const Case cases[] = {
      {kStandardByte, cmBlankTest, " Eprom Leertest "},
      {kStandardByte, cmRead, " Eprom auslesen "},
      {kStandardByte, cmVerify, " Eprom vergleichen "},
      {kStandardByte, cmProgram, " Eprom programmieren "},
      {0xF7, cmBlankTest, " Eprom Leertest "},
      {0xF7, cmRead, " GAL auslesen "},
      {0xF7, cmVerify, " GAL vergleichen "},
      {0xF7, cmProgram, " GAL programmieren "},
      {kStandardByte, cmType, " Epromtyp wählen "},
      {kStandardByte, cmSave, " Daten speichern "},
      {kStandardByte, cmChangeDir, " Verzeichnis wechseln "},
      {kStandardByte, cmAddress, " Adresse eingeben "},
      {kStandardByte, cmChecksum, " Checksumme berechnen "},
      {kStandardByte, cmFill, " Speicherbereich füllen "},
  };
  StartWith(kStandardByte);
  for (const Case& c : cases) {
    ChangeAdapter(c.adapter);
    driver.Then([] { settings.currentTypeIndex = 1; });
    driver.Command(c.command);
    driver.Then([&] {
      bool shown = false;
      for (int y = 1; y < 24; ++y) shown = shown || Row(y).find(c.title) != std::string::npos;
      EXPECT_TRUE(shown) << c.title;
    });
    driver.Key(tv::kbEsc);
  }
  RunUntilQuit();
}

TEST_F(ConsoleTest, ChangeDirectoryKeepsTheTrailingSlash) {
  StartWith(kStandardByte);
  const std::string sub = start.MakeDir("sub");
  driver.Command(cmChangeDir);
  driver.Key(0x0019);  // Ctrl-Y empties the directory line, which has the focus
  driver.Type(sub);
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_EQ(settings.currentDir, sub + "/"); });
  RunUntilQuit();
}

TEST_F(ConsoleTest, AboutBoxLayout) {
  StartWith(kStandardByte);
  driver.Command(cmAbout);
  driver.Then([&] {
    // The box at (15, 4) of the desktop, whose first row is screen row 1.
    EXPECT_EQ(platform::Utf8(driver.Screen().Text(7, 20, 47)), "          > VELDRASKONIT < ");
    EXPECT_EQ(platform::Utf8(driver.Screen().Text(15, 47, 51)), "V1.3");
    EXPECT_NE(platform::Utf8(driver.Screen().Text(16, 35, 45)).find("Ok"), std::string::npos);
  });
  driver.Key(tv::kbEnter);
  driver.Then(
      [&] { EXPECT_EQ(platform::Utf8(driver.Screen().Text(7, 20, 47)).find("VELDRASKONIT"), std::string::npos); });
  RunUntilQuit();
}

// The file menu's box under "Datei": the five items without separators, the
// function keys as right-hand texts and none for Alt-X.
TEST_F(ConsoleTest, FileMenuItems) {
  StartWith(kStandardByte);
  driver.Key(tv::kbAltD);
  driver.Then([&] {
    const std::vector<std::string> box = {"┌──────────────────┐", "│ Laden         F1 │", "│ Speichern     F2 │",
                                          "│ Verzeichnis      │", "│ Adapter          │", "│ Quit             │",
                                          "└──────────────────┘"};
    for (std::size_t i = 0; i < box.size(); ++i)
      EXPECT_EQ(platform::Utf8(driver.Screen().Text(1 + static_cast<int>(i), 4, 24)), box[i]) << "row " << i + 1;
  });
  driver.Key(tv::kbEsc);
  RunUntilQuit();
}

TEST_F(ConsoleTest, VirtualCardIsMarkedOnTheMenuRow) {
  simulated = true;
  StartWith(kStandardByte);
  driver.Then([&] { EXPECT_EQ(Row(0).substr(Row(0).size() - 11), " SIMULATION"); });
  RunUntilQuit();
}

// The buffer's first 64 KB.
std::string FirstBank() {
  std::string bytes;
  for (std::uint32_t a = 0; a < 0x10000; ++a) bytes += static_cast<char>(ReadBufferByte(a));
  return bytes;
}

std::string SampleImage() {
  std::ifstream in(test::SourceDir() + "/examples/rom.hex", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a row of the screen shows text.
bool Shows(tv::HeadlessDriver& driver, const std::string& text) {
  for (int y = 0; y < 25; ++y)
    if (platform::Utf8(driver.Screen().Text(y)).find(text) != std::string::npos) return true;
  return false;
}

// F2, Enter, Enter right after loading a HEX file: the save dialog offers the
// range the file filled and its name, and the file is written again as Intel
// HEX, so it loads to the same buffer as before (it once became one byte of
// binary image).
TEST_F(ConsoleTest, SaveStraightAfterAHexLoadKeepsTheFile) {
  StartWith(kStandardByte);
  start.Write("mine.hex", SampleImage());
  settings.fileName = start / "mine.hex";
  ASSERT_TRUE(LoadCurrentFile());
  const std::string loaded = FirstBank();
  driver.Key(tv::kbF2);
  driver.Then([&] {
    EXPECT_TRUE(Shows(driver, "00000       0013F")) << driver.Screen().Dump();
    EXPECT_TRUE(Shows(driver, "mine.hex"));
  });
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_TRUE(Shows(driver, "Soll vorhandene Datei")); });
  driver.Key(tv::kbEnter);
  RunUntilQuit();
  const std::string saved = start.Read("mine.hex");
  EXPECT_TRUE(saved.starts_with(":10000000")) << saved.substr(0, 40);
  AllocateDataBuffer(7);
  ASSERT_TRUE(LoadCurrentFile());
  EXPECT_EQ(FirstBank(), loaded);
  EXPECT_EQ(settings.fileStart, 0);
  EXPECT_EQ(settings.fileEnd, 0x13F);
}

// A range that keeps less of the file just loaded than it gave: the question
// says so and starts on "Nein", so that Enter leaves the file as it was.
TEST_F(ConsoleTest, SaveThatWouldShrinkTheLoadedFileStartsOnNein) {
  StartWith(kStandardByte);
  const std::string sample = SampleImage();
  start.Write("mine.hex", sample);
  settings.fileName = start / "mine.hex";
  ASSERT_TRUE(LoadCurrentFile());
  driver.Key(tv::kbF2);
  driver.Type("0");
  driver.Key(tv::kbTab);
  driver.Type("F");
  driver.Key(tv::kbTab);
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_TRUE(Shows(driver, "Soll vorhandene Datei")) << driver.Screen().Dump();
    EXPECT_TRUE(Shows(driver, "mehr Daten")) << driver.Screen().Dump();
  });
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_FALSE(Shows(driver, "Soll vorhandene Datei")); });
  RunUntilQuit();
  EXPECT_EQ(start.Read("mine.hex"), sample);
  EXPECT_EQ(settings.fileEnd, 0xF);
}

// A load that fails says so in a box naming the file and why; "Datei:" keeps
// the file loaded before and the buffer is unchanged. (The file dialog itself
// refuses a name that is not there, so the command line's L shows it here.)
TEST_F(ConsoleTest, LoadThatFailsSaysSoAndKeepsTheFileBefore) {
  StartWith(kStandardByte);
  start.Write("mine.hex", SampleImage());
  CommandLineActions actions;
  actions.setUpCard = [] {};
  actions.selectType = [](const std::string& name) { return SelectTypeByName(name); };
  actions.readFile = [] { return LoadCurrentFile(); };
  actions.redrawView = [this] { app->GetBufferView()->DrawView(); };
  driver.Then([&] {
    EXPECT_TRUE(Shows(driver, "Datei nope.bin nicht gefunden!")) << driver.Screen().Dump();
    EXPECT_TRUE(Shows(driver, "Fehler"));
  });
  driver.Key(tv::kbEnter);
  EXPECT_EQ(ProcessCommandLine({"L" + start / "mine.hex", "Lnope.bin", "T27C256"}, actions), std::nullopt);
  EXPECT_EQ(settings.fileName, start / "mine.hex");
  const std::string loaded = FirstBank();
  EXPECT_EQ(loaded.substr(0, 12), "VELDRASKONIT");
  driver.Then([&] {
    EXPECT_FALSE(Shows(driver, "nicht gefunden"));
    EXPECT_TRUE(Shows(driver, " Datei: " + start / "mine.hex")) << driver.Screen().Dump();
  });
  RunUntilQuit();
  EXPECT_EQ(FirstBank(), loaded);

  // With nothing loaded before, no name shows.
  InitProgrammerSettings(AllocateDataBuffer(7));
  driver.Then([&] { EXPECT_TRUE(Shows(driver, "Datei nope.bin nicht gefunden!")); });
  driver.Key(tv::kbEnter);
  EXPECT_EQ(ProcessCommandLine({"Lnope.bin"}, actions), std::nullopt);
  EXPECT_EQ(settings.fileName, "");
  EXPECT_EQ(FirstBank(), std::string(0x10000, '\xFF'));
}

}  // namespace
}  // namespace vk
