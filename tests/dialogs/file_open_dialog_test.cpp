#include "dialogs/file_open_dialog.h"

#include <cstdint>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/dir_entry.h"
#include "dialogs/file_list_views.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "platform/path_expansion.h"

namespace vk::test {
namespace {

// The 49 x 19 dialog centred on the 80 x 23 desktop: screen origin (15, 3).
constexpr int kLeft = 15, kTop = 3;
constexpr int kNameRow = kTop + 3, kListRow = kTop + 6, kInfoRow = kTop + 16;

// Screen position of list item i (two columns of 8 rows, 16 cells each).
int ItemX(int i) { return kLeft + 3 + 16 * (i / 8) + 1; }
int ItemY(int i) { return kListRow + i % 8; }

struct FileOpenTest : DialogFixture {
  std::string fileName = "unchanged";
  std::int32_t fileStart = 0x100;

  bool Run(const std::string& wildCard) {
    return RunFileOpenDialog(wildCard, "Daten laden " + settings.currentDir, fileName, fileStart);
  }
  std::string Item(int i) { return ScreenText(ItemY(i), ItemX(i), ItemX(i) + 14); }
  std::string NameLine() { return ScreenText(kNameRow, kLeft + 4, kLeft + 30); }
  // Replaces the name line's text (it is selected when the dialog opens or after a refusal).
  void TypeName(const std::string& name) {
    driver.Key(tv::CtrlCode('Y'));
    driver.Type(name);
  }
};

std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

TEST_F(FileOpenTest, ListsFilesThenDirectoriesWithTheInfoPane) {
  MakeFile("ROM.BIN", 4096);
  MakeFile("b.hex", 10);
  tmp.MakeDir("sub");
  tmp.MakeDir(".hidden");
  driver.Then([&] {
    EXPECT_NE(ScreenText(kTop, kLeft, kLeft + 49).find("Daten laden " + tmp.path()), std::string::npos);
    EXPECT_EQ(Item(0), Padded("ROM.BIN", 14));
    EXPECT_EQ(Item(1), Padded("b.hex", 14));
    EXPECT_EQ(Item(2), Padded("sub/", 14));
    EXPECT_EQ(Item(3), Padded("../", 14));
    EXPECT_EQ(Item(4), Padded("", 14));
    EXPECT_EQ(NameLine(), Padded("*.*", 26));
    EXPECT_EQ(ScreenText(kTop + 6, kLeft + 36, kLeft + 44), "Speicher");
    EXPECT_EQ(ScreenText(kTop + 7, kLeft + 36, kLeft + 41), "Start");
    EXPECT_EQ(ScreenText(kTop + 8, kLeft + 37, kLeft + 42), "00100");
    EXPECT_EQ(ScreenText(kInfoRow, kLeft + 1, kLeft + 48), Padded(" " + tmp.path() + "*.*", 47).substr(0, 47));
    EXPECT_EQ(ScreenText(kInfoRow + 1, kLeft + 1, kLeft + 48), Padded(" ROM.BIN      4096       5. 3.1993  14:07", 47));
  });
  driver.Key(tv::kbEsc);
  EXPECT_FALSE(Run("*.*"));
  EXPECT_EQ(fileName, "unchanged");
  EXPECT_EQ(fileStart, 0x100);
}

TEST_F(FileOpenTest, TypedWildcardRelistsInsteadOfClosing) {
  MakeFile("a.jed", 1);
  MakeFile("B.JED", 1);
  MakeFile("c.bin", 1);
  TypeName("*.JED");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Item(0), Padded("B.JED", 14));
    EXPECT_EQ(Item(1), Padded("a.jed", 14));
    EXPECT_EQ(Item(2), Padded("../", 14));
    const std::string info = ScreenText(kInfoRow, kLeft + 1, kLeft + 48);
    EXPECT_EQ(info.substr(0, info.find_last_not_of(' ') + 1), " " + tmp.path() + "*.JED");
  });
  driver.Key(tv::kbEsc);
  EXPECT_FALSE(Run("*.*"));
}

TEST_F(FileOpenTest, ReturnsTheComposedFullNameAndTheStartAddress) {
  MakeFile("TEST", 1);
  MakeFile("TEST.JED", 1);
  tmp.MakeDir("sub");
  MakeFile("sub/inner.bin", 1);
  struct {
    const char* wildCard;
    std::string typed;
    std::string result;
  } table[] = {
      {"*.*", "TEST", tmp / "TEST"},
      {"*.JED", "TEST", tmp / "TEST.JED"},
      {"*.*", "  sub/inner.bin ", tmp / "sub/inner.bin"},
      {"*.*", tmp / "TEST.JED", tmp / "TEST.JED"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.typed);
    fileName.clear();
    TypeName(t.typed);
    driver.Key(tv::kbEnter);
    EXPECT_TRUE(Run(t.wildCard));
    EXPECT_EQ(fileName, t.result);
    EXPECT_TRUE(messages.empty());
  }
  // "Start" typed: a click on it, then the new address.
  fileStart = 0;
  TypeName("TEST");
  driver.Click(kLeft + 38, kTop + 8);
  driver.Key(tv::CtrlCode('Y'));
  driver.Type("1F0");
  driver.Key(tv::kbEnter);
  EXPECT_TRUE(Run("*.*"));
  EXPECT_EQ(fileStart, 0x1F0);
}

TEST_F(FileOpenTest, RefusesWhatCannotBeLoadedWithItsMessage) {
  MakeFile("fits.bin", 4096);
  MakeFile("big.bin", 4097);
  tmp.MakeDir("sub");
  fileStart = 0xF000;  // bufferEnd 0xFFFF: 4096 bytes from here on
  struct {
    const char* typed;
    const char* message;  // nullptr: accepted
  } table[] = {
      {"fits.bin", nullptr},
      {"big.bin", "Speicherplatz zu klein!"},
      {"nothere.bin", "Datei nicht vorhanden!"},
      {"a b.bin", "Datei nicht vorhanden!"},
      {"nodir/x.bin", "Ungüliger Dateiname."},
      {"nodir/*.bin", "Ungültiges Laufwerk oder Verzeichnis."},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.typed);
    messages.clear();
    TypeName(t.typed);
    driver.Key(tv::kbEnter);
    if (t.message != nullptr) {
      driver.Then([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], t.message);
        EXPECT_EQ(boxOptions[0], 0x0401);
      });
      driver.Key(tv::kbEsc);
    }
    EXPECT_EQ(Run("*.*"), t.message == nullptr);
  }
}

// Names with blanks, ";" and letters beyond ASCII are listed and, chosen
// from the list, open the file of that name.
TEST_F(FileOpenTest, ANameTheListShowsCanBeOpened) {
  const std::string names[] = {"mein rom \xC3\xA4.bin", "x;y.bin"};
  for (const std::string& name : names) MakeFile(name, 16);
  for (int item = 0; item < 2; ++item) {
    SCOPED_TRACE(item);
    driver.Key(tv::kbAltD);
    driver.Key(tv::CharKey(item == 0 ? 'm' : 'x'));  // the list's search
    driver.Key(tv::kbEnter);
    messages.clear();
    EXPECT_TRUE(Run("*.*"));
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(platform::FileSystemName(fileName), tmp / names[item]);
  }
}

// The wheel over the list turns it a column a notch (the information pane
// shows the entry it reaches); over its scroll bar too.
TEST_F(FileOpenTest, TheWheelTurnsTheListAColumnANotch) {
  for (int i = 0; i < 20; ++i) MakeFile("f" + std::string(1, static_cast<char>('a' + i)) + ".bin", 1);
  const struct {
    tv::Point where;
    int notches;
    const char* entry;
  } steps[] = {
      {{ItemX(0), ItemY(3)}, 1, "fi.bin"},
      {{ItemX(0), ItemY(3)}, 1, "fq.bin"},
      {{kLeft + 20, kListRow + 8}, -1, "fi.bin"},  // the horizontal bar below the list
      {{ItemX(9), ItemY(9)}, 5, ".."},             // the end of the list
      {{ItemX(0), ItemY(0)}, -2, "fe.bin"},
  };
  for (const auto& s : steps) {
    driver.Push(tv::Event::Wheel(s.where, s.notches));
    driver.Then([&] {
      const std::string info = ScreenText(kInfoRow + 1, kLeft + 1, kLeft + 48);
      EXPECT_EQ(info.substr(0, info.find(' ', 1)), std::string(" ") + s.entry) << s.notches;
    });
  }
  driver.Key(tv::kbEsc);
  EXPECT_FALSE(Run("*.*"));
}

TEST_F(FileOpenTest, FocusGoesToTheListAfterARelistAndToTheNameAfterABadDirectory) {
  tmp.MakeDir("sub");
  FileOpenDialog dialog("*.*", "Daten laden", "Name", 0);
  TypeName("sub/*.bin");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_TRUE(dialog.List()->IsFocused());
    EXPECT_EQ(dialog.Directory(), tmp / "sub/");
    EXPECT_EQ(dialog.WildCard(), "*.bin");
  });
  driver.Click(kLeft + 6, kNameRow);
  TypeName("nodir/*.bin");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_TRUE(dialog.NameLine()->IsFocused());
    EXPECT_EQ(dialog.Directory(), tmp / "sub/");  // unchanged after the message
    EXPECT_EQ(messages, (std::vector<std::string>{"Ungültiges Laufwerk oder Verzeichnis."}));
  });
  driver.Key(tv::kbEsc);
  EXPECT_EQ(app.ExecView(&dialog), tv::cmCancel);
}

TEST_F(FileOpenTest, StartOutsideTheBufferIsRefusedByItsLine) {
  MakeFile("fits.bin", 1);
  fileStart = 0x10000;
  TypeName("fits.bin");
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_EQ(messages, (std::vector<std::string>{"Eingabe nur von 0 bis FFFF."})); });
  driver.Key(tv::kbEsc);
  EXPECT_FALSE(Run("*.*"));
}

TEST_F(FileOpenTest, DirectoryByNameOrDoubleClickIsListed) {
  MakeFile("top.bin", 1);
  tmp.MakeDir("sub");
  MakeFile("sub/inner.bin", 1);
  TypeName("sub");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Item(0), Padded("inner.bin", 14));
    EXPECT_EQ(Item(1), Padded("../", 14));
    EXPECT_NE(ScreenText(kInfoRow, kLeft + 1, kLeft + 48).find(tmp.path() + "sub/*.*"), std::string::npos);
  });
  // Back up through "..": the name line takes "../*.*", which lists the parent.
  driver.Click(ItemX(1), ItemY(1));
  driver.Then([&] { EXPECT_EQ(NameLine(), Padded("../*.*", 26)); });
  driver.Click(ItemX(1), ItemY(1), true);
  driver.Then([&] {
    EXPECT_EQ(Item(0), Padded("top.bin", 14));
    EXPECT_EQ(Item(1), Padded("sub/", 14));
    EXPECT_EQ(NameLine(), Padded("top.bin", 26));  // the new list's first entry
  });
  driver.Click(ItemX(1), ItemY(1));
  driver.Then([&] { EXPECT_EQ(NameLine(), Padded("sub/*.*", 26)); });
  driver.Click(ItemX(1), ItemY(1), true);
  driver.Then([&] { EXPECT_EQ(Item(0), Padded("inner.bin", 14)); });
  // A double click on a file loads it.
  driver.Click(ItemX(0), ItemY(0), true);
  EXPECT_TRUE(Run("*.*"));
  EXPECT_EQ(fileName, tmp / "sub/inner.bin");
  EXPECT_TRUE(messages.empty());
}

TEST_F(FileOpenTest, KeysSearchAndMoveTheListAndTheNameLineFollows) {
  for (const char* name : {"alpha.bin", "beta.bin", "beta2.hex"}) MakeFile(name, 1);
  tmp.MakeDir("Bdir");
  tmp.MakeDir("cdir");
  // Files: alpha.bin 0, beta.bin 1, beta2.hex 2; directories: Bdir 3, cdir 4, .. 5.
  struct Step {
    std::uint16_t key;
    const char* nameLine;
  };
  const Step steps[] = {
      {tv::CharKey('b'), "beta.bin"},
      {tv::CharKey('E'), "beta.bin"},  // case aside within a search
      {tv::CharKey('t'), "beta.bin"},
      {tv::CharKey('a'), "beta.bin"},
      {tv::CharKey('2'), "beta2.hex"},
      {tv::CharKey('x'), "beta2.hex"},  // matches nothing: dropped
      {tv::kbBack, "beta.bin"},
      {tv::kbBack, "beta.bin"},
      {tv::kbUp, "alpha.bin"},
      {tv::CharKey('B'), "Bdir/*.*"},  // Shift: directories
      {tv::kbRight, ""},
      {tv::CharKey('.'), "../*.*"},
      {tv::kbCtrlPgUp, "alpha.bin"},
      {tv::CharKey('c'), "alpha.bin"},  // no file begins with c
      {tv::CharKey('b'), "beta.bin"},
      {tv::CharKey('e'), "beta.bin"},
      {tv::CharKey('.'), "beta.bin"},
      {tv::CharKey('h'), "beta.bin"},  // beta.h... is no name
      {tv::kbDown, "beta2.hex"},
      {tv::CharKey('b'), "beta.bin"},
  };
  driver.Key(tv::kbAltD);  // "~D~ateien" focuses the list
  for (const Step& s : steps) {
    driver.Key(s.key);
    driver.Then([&] {
      SCOPED_TRACE(s.key);
      if (*s.nameLine) {
        EXPECT_EQ(NameLine(), Padded(s.nameLine, 26));
      }
    });
  }
  driver.Key(tv::kbEnter);
  EXPECT_TRUE(Run("*.*"));
  EXPECT_EQ(fileName, tmp / "beta.bin");
}

TEST_F(FileOpenTest, GalModeHasNoStartAndNoSizeCheck) {
  settings.galMode = true;
  settings.bufferEnd = 0xFF;
  MakeFile("fuses.jed", 5000);
  MakeFile("other.bin", 1);
  driver.Then([&] {
    EXPECT_EQ(Item(0), Padded("fuses.jed", 14));
    EXPECT_EQ(Item(1), Padded("../", 14));
    EXPECT_EQ(ScreenText(kTop + 6, kLeft + 36, kLeft + 44), Padded("", 8));
    EXPECT_EQ(ScreenText(kTop + 8, kLeft + 36, kLeft + 44), Padded("", 8));
  });
  TypeName("fuses");
  driver.Key(tv::kbEnter);
  EXPECT_TRUE(Run("*.JED"));
  EXPECT_EQ(fileName, tmp / "fuses.jed");
  EXPECT_EQ(fileStart, 0x100);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FileOpenTest, TooManyFilesWarnsAndKeepsWhatWasRead) {
  for (std::size_t i = 0; i <= kMaxFileEntries; ++i) tmp.Write("f" + std::to_string(i), "");
  driver.Then([&] {
    EXPECT_EQ(messages, (std::vector<std::string>{"Zu viele Dateien."}));
    EXPECT_EQ(boxOptions, (std::vector<std::uint16_t>{0x0400}));
    EXPECT_EQ(Item(0), Padded("f0", 14));
  });
  driver.Key(tv::kbEsc);
  EXPECT_FALSE(Run("*.*"));
}

}  // namespace
}  // namespace vk::test
