/*
 * Tests the directory tree as plain data and the change-directory dialog on a headless screen. The
 * tree tests compare the lines of BuildDirTree, converted to UTF-8, with expected drawings. The
 * dialog tests queue keys, clicks and checks on the driver first; the dialog works through them
 * once RunChangeDirDialog or ExecView starts, so a check sees the screen as it is at its place in
 * the queue. The outcome is read from settings.currentDir, while the working directory of the
 * process must stay as it was.
 */
#include "dialogs/change_dir_dialog.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/dir_tree.h"
#include "dialogs/dir_tree_list.h"
#include "platform/file_system_roots.h"
#include "platform/path_expansion.h"
#include "support/child_process.h"

namespace vk::test {
namespace {

// The components of an absolute path below "/".
std::vector<std::string> Components(const std::string& path) {
  // "/tmp/abc" gives tmp and abc; "/" gives an empty list because pos already equals the length.
  std::vector<std::string> parts;
  std::size_t pos = 1;
  while (pos < path.size()) {
    // find returns npos for the last component, and min turns that into the end of the path.
    std::size_t end = std::min(path.find('/', pos), path.size());
    // Skips the empty pieces that doubled slashes would produce.
    if (end > pos) parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

std::vector<std::string> Texts(const DirTree& tree) {
  std::vector<std::string> texts;
  for (const auto& line : tree.lines) texts.push_back(platform::Utf8(line.text));
  return texts;
}

// "Laufwerke", the root and one line per component of path, each two blanks deeper.
std::vector<std::string> PathLines(const std::string& path) {
  std::vector<std::string> lines{"Laufwerke", "└─┬/"};
  std::size_t level = 1;
  // For "/tmp/abc" tmp is indented by 2 blanks and abc by 4.
  for (const auto& part : Components(path)) lines.push_back(std::string(2 * level++, ' ') + "└─┬" + part);
  return lines;
}

TEST(DirTreeTest, PathThenSubdirectoriesAndTheLastLineClosed) {
  TempDir tmp;
  tmp.MakeDir("DATEN/ALT");
  tmp.MakeDir("DATEN/NEU");
  // Directories starting with a dot get no line, so the expected lists below leave this one out.
  tmp.MakeDir("DATEN/.versteckt");
  tmp.MakeDir("EINS/NUR");
  tmp.MakeDir("LEER");
  const std::string base = platform::WithoutTrailingSlash(tmp.path());
  const std::size_t depth = Components(base).size() + 1;  // the level of DATEN
  // For a base of /tmp/abc depth is 3: DATEN is indented by 6 blanks and its subdirectories by 8.
  const std::string sub(2 * (depth + 1), ' ');

  const DirTree daten = BuildDirTree(base + "/DATEN", {"/"}, "/");
  std::vector<std::string> expected = PathLines(base + "/DATEN");
  expected.push_back(sub + "└┬─ALT");
  expected.push_back(sub + " └─NEU");
  EXPECT_EQ(Texts(daten), expected);
  EXPECT_EQ(daten.focused, static_cast<int>(depth) + 1);
  EXPECT_EQ(daten.lines[0].directory, "Laufwerke");
  EXPECT_EQ(daten.lines[1].directory, "/");
  EXPECT_EQ(daten.lines[depth + 1].directory, base + "/DATEN");
  EXPECT_EQ(daten.lines.back().directory, base + "/DATEN/NEU");

  expected = PathLines(base + "/EINS");
  expected.push_back(sub + "└──NUR");
  EXPECT_EQ(Texts(BuildDirTree(base + "/EINS", {"/"}, "/")), expected);

  expected = PathLines(base + "/LEER");
  // Nothing hangs below an empty directory, so its own line loses the downward branch.
  expected.back().replace(expected.back().find("└─┬"), std::string("└─┬").size(), "└──");
  EXPECT_EQ(Texts(BuildDirTree(base + "/LEER", {"/"}, "/")), expected);

  // A directory on another root starts from that root.
  const DirTree other = BuildDirTree(base + "/DATEN/ALT", {"/", base + "/DATEN"}, "/");
  EXPECT_EQ(Texts(other), (std::vector<std::string>{"Laufwerke", "└─┬" + base + "/DATEN", "  └──ALT"}));
  EXPECT_EQ(other.focused, 2);
}

TEST(DirTreeTest, DriveListShowsTheRootsAndFocusesTheCurrentOne) {
  const DirTree drives = BuildDirTree("Laufwerke", {"/", "/media/a", "/mnt/b"}, "/media/a/x");
  EXPECT_EQ(Texts(drives), (std::vector<std::string>{"Laufwerke", "└┬─/", " ├─/media/a", " └─/mnt/b"}));
  EXPECT_EQ(drives.focused, 2);
  EXPECT_EQ(drives.lines[3].directory, "/mnt/b");
  const DirTree one = BuildDirTree("Laufwerke", {"/"}, "/home");
  EXPECT_EQ(Texts(one), (std::vector<std::string>{"Laufwerke", "└──/"}));
  EXPECT_EQ(one.focused, 1);
}

// The 48 x 18 dialog centred on the desktop: screen origin (16, 3).
constexpr int kLeft = 16, kTop = 3;
// The screen row of the first tree line, 3 + 6 = 9.
constexpr int kTreeRow = kTop + 6;

// The base class is constructed before these members, so tmp already exists when base is
// initialised.
struct ChangeDirTest : DialogFixture {
  std::string startCwd = platform::CurrentDirectory();
  std::string base = platform::WithoutTrailingSlash(tmp.path());

  void SetUp() override {
    // Must come first: it resets the settings and points currentDir at tmp itself, which would
    // overwrite the DATEN path set below.
    DialogFixture::SetUp();
    tmp.MakeDir("DATEN/ALT");
    tmp.MakeDir("DATEN/NEU");
    settings.currentDir = tmp / "DATEN/";
  }
  std::string TreeRow(int line) {
    std::string row = ScreenText(kTreeRow + line, kLeft + 4, kLeft + 32);
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  std::string NameLine() {
    // Covers only the 25 visible columns, so checks on a long path compare its end or ask the
    // dialog's input line for the full text.
    std::string row = ScreenText(kTop + 3, kLeft + 4, kLeft + 29);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
};

TEST_F(ChangeDirTest, OpensOnTheWorkingDirectoryWithTheNameLineFocused) {
  const std::size_t daten = Components(base).size() + 2;
  driver.Then([&] {
    EXPECT_NE(ScreenText(kTop, kLeft, kLeft + 48).find(" Verzeichnis wechseln "), std::string::npos);
    EXPECT_EQ(ScreenText(kTop + 2, kLeft + 3, kLeft + 19), "Verzeichnis Name");
    EXPECT_EQ(ScreenText(kTop + 5, kLeft + 3, kLeft + 23), "Verzeichnis Struktur");
    EXPECT_EQ(TreeRow(0), "Laufwerke");
    EXPECT_EQ(TreeRow(1), "└─┬/");
    EXPECT_EQ(TreeRow(static_cast<int>(daten)), std::string(2 * (daten - 1), ' ') + "└─┬DATEN");
    EXPECT_EQ(TreeRow(static_cast<int>(daten) + 2), std::string(2 * daten, ' ') + " └─NEU");
    EXPECT_EQ(ScreenText(kTop + 9, kLeft + 35, kLeft + 44), " Wechsel ");
    EXPECT_EQ(ScreenText(kTop + 12, kLeft + 35, kLeft + 44), " Zurück  ");
  });
  // Typing replaces the shown directory: the line has the focus with its text selected.
  driver.Type("x");
  driver.Then([&] { EXPECT_EQ(NameLine(), "x") << driver.Screen().Dump(); });
  driver.Key(tv::kbEsc);
  RunChangeDirDialog();
  EXPECT_EQ(settings.currentDir, tmp / "DATEN/");
}

TEST_F(ChangeDirTest, OkTakesOnlyADirectoryThatCanBeEntered) {
  tmp.Write("plain", "x");
  struct {
    std::string typed;
    std::string currentDir;  // empty: refused
  } table[] = {
      {tmp / "nicht-da", ""},
      {tmp / "plain", ""},
      {tmp / "DATEN/ALT/", base + "/DATEN/ALT"},
      {tmp / "DATEN/ALT/../NEU", base + "/DATEN/NEU"},
      {".", platform::WithoutTrailingSlash(startCwd)},  // relative to the process, not to currentDir
      {"/", "/"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.typed);
    // All rows share one fixture, so boxes and directory left by the previous row must be cleared.
    messages.clear();
    boxOptions.clear();
    settings.currentDir = tmp / "DATEN/";
    driver.Key(tv::CtrlCode('Y'));
    driver.Type(t.typed);
    driver.Key(tv::kbEnter);
    // A refusal leaves the dialog open behind the box, so it needs an Esc to end. An accepted
    // directory closes it on Enter.
    if (t.currentDir.empty()) {
      driver.Then([&] {
        EXPECT_EQ(messages, (std::vector<std::string>{"Ungültiges Verzeichnis."}));
        EXPECT_EQ(boxOptions, (std::vector<std::uint16_t>{0x0401}));
      });
      driver.Key(tv::kbEsc);
    }
    RunChangeDirDialog();
    // Accepted paths are stored in resolved form, without ".." or a trailing slash; after a
    // refusal the old value stays exactly as it was, slash included.
    EXPECT_EQ(settings.currentDir, t.currentDir.empty() ? tmp / "DATEN/" : t.currentDir);
    EXPECT_EQ(platform::CurrentDirectory(), startCwd);
  }
}

// A directory without search permission for the operator. Root enters every
// directory, so the dialog runs in a child that becomes nobody first; the child
// writes down the boxes and the directory it ended with.
TEST_F(ChangeDirTest, OkRefusesADirectoryTheUserMayNotEnter) {
  const std::string locked = tmp.MakeDir("DATEN/ZU");
  // Mode 0600 has no search bit for anyone, so the directory exists but cannot be entered.
  ASSERT_EQ(::chmod(locked.c_str(), 0600), 0);
  // Opens the way to DATEN for other users, since the child gives up root before it walks there.
  for (const std::string& d : {tmp.path(), tmp / "DATEN"}) ASSERT_EQ(::chmod(d.c_str(), 0755), 0);
  const ChildOutcome outcome = RunInChild([&](int out) {
    // The group must change first; once setuid has given up root, setgid would no longer be
    // permitted.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 90;
    if (::access((tmp / "DATEN").c_str(), X_OK) != 0) return 93;  // the temporary directory is out of reach
    // If the locked directory can still be entered the test proves nothing, so the child ends with
    // its own code.
    if (::access(locked.c_str(), X_OK) == 0) return 91;
    std::string shown;
    driver.Key(tv::CtrlCode('Y'));
    driver.Type(locked);
    driver.Key(tv::kbEnter);
    driver.Then([&] {
      for (const auto& m : messages) shown += m + ";";
    });
    driver.Key(tv::kbEsc);
    RunChangeDirDialog();
    const std::string report =
        shown + (settings.currentDir == tmp / "DATEN/" ? " kept" : " now " + settings.currentDir);
    // Child and parent share no memory after the split, so the result travels as text and the exit
    // code tells which step failed.
    return ::write(out, report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 92;
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 93)
    GTEST_SKIP() << "the temporary directory is out of nobody's reach";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << DescribeStatus(outcome.status);
  EXPECT_EQ(outcome.output, "Ungültiges Verzeichnis.; kept");
}

TEST_F(ChangeDirTest, DriveListAndBackToARootThroughTheKeys) {
  // The number of roots depends on the machine and decides how the first root line is drawn.
  const std::vector<std::string> roots = platform::FileSystemRoots();
  driver.Key(tv::AltCode('s'));  // "Verzeichnis ~S~truktur" focuses the tree
  driver.Key(tv::kbCtrlPgUp);    // "Laufwerke"
  driver.Key(tv::AltCode('w'));  // "~W~echsel"
  driver.Then([&] {
    EXPECT_EQ(TreeRow(0), "Laufwerke");
    EXPECT_EQ(TreeRow(1), roots.size() == 1 ? "└──/" : "└┬─/");
    EXPECT_EQ(NameLine(), "Laufwerke");
  });
  // The drive list opens on the root of the current directory; going to the top first makes one
  // Down land on "/" whichever root that was.
  driver.Key(tv::kbCtrlPgUp);
  driver.Key(tv::kbDown);   // "/" is the first root
  driver.Key(tv::kbEnter);  // the tree makes "~W~echsel" the default
  driver.Then([&] {
    EXPECT_EQ(TreeRow(1), "└─┬/");
    // Only the indentation is checked, because the directories below "/" differ between machines.
    EXPECT_EQ(TreeRow(2).substr(0, 2), "  ");
    EXPECT_EQ(NameLine(), "/");
    EXPECT_TRUE(messages.empty());
  });
  driver.Key(tv::AltCode('k'));  // "O~K~"
  RunChangeDirDialog();
  EXPECT_EQ(settings.currentDir, "/");
  EXPECT_EQ(platform::CurrentDirectory(), startCwd);
}

TEST_F(ChangeDirTest, DoubleClickWalksDownAndRevertShowsTheStartDirectory) {
  ChangeDirDialog dialog(804);
  const int alt = static_cast<int>(Components(base).size()) + 3;  // the line of ALT
  driver.Click(kLeft + 5, kTreeRow + alt);
  driver.Click(kLeft + 5, kTreeRow + alt, true);
  driver.Then([&] {
    // ALT keeps its row but is now the end of the path; NEU, its sibling, is no longer listed.
    EXPECT_EQ(TreeRow(alt), std::string(2 * (alt - 1), ' ') + "└──ALT");
    EXPECT_EQ(TreeRow(alt + 1), "");
    EXPECT_EQ(dialog.NameLine()->Text(), base + "/DATEN/ALT");
    EXPECT_TRUE(dialog.Tree()->IsFocused());
  });
  driver.Key(tv::AltCode('z'));  // "~Z~urück"
  const std::string cwd = platform::WithoutTrailingSlash(startCwd);
  const int cwdLine = static_cast<int>(Components(cwd).size()) + 1;
  driver.Then([&] {
    // The button goes back to the working directory of the process, not to settings.currentDir.
    EXPECT_EQ(dialog.NameLine()->Text(), cwd);
    EXPECT_EQ(dialog.Tree()->Focused(), cwdLine);
    // Only the end is compared, as the branch drawn before the name depends on whether the
    // directory has subdirectories.
    EXPECT_TRUE(TreeRow(cwdLine).ends_with(cwd.substr(cwd.rfind('/') + 1)));
  });
  driver.Key(tv::kbEsc);
  EXPECT_EQ(app.ExecView(&dialog), tv::cmCancel);
  EXPECT_EQ(settings.currentDir, tmp / "DATEN/");  // only "O~K~" changes it
}

// A directory whose name is not UTF-8 shows a mark for its byte and is
// entered by its own name, from the tree and from the name line as shown.
TEST_F(ChangeDirTest, ADirectoryNamedInLatin1IsShownWithAMarkAndEntered) {
  // A lone 0xFC byte is ü in Latin-1 but not valid UTF-8.
  tmp.MakeDir("DATEN/M\xFCll");
  const int daten = static_cast<int>(Components(base).size()) + 2;
  const std::string real = platform::ConsoleName(base + "/DATEN/M\xFCll");
  driver.Key(tv::AltCode('s'));  // the tree, on DATEN
  driver.Key(tv::kbDown);        // ALT
  driver.Key(tv::kbDown);        // M■ll
  driver.Key(tv::AltCode('w'));
  driver.Then([&] {
    EXPECT_EQ(TreeRow(daten + 1), std::string(2 * daten, ' ') + "└──M■ll");
    EXPECT_TRUE(NameLine().ends_with("/M■ll")) << NameLine();
  });
  driver.Key(tv::AltCode('k'));
  RunChangeDirDialog();
  // The streamed message is evaluated only on failure, when messages holds at least one entry, so
  // front() is not called on an empty vector.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(settings.currentDir, real);
  // The stored name must convert back to the exact bytes on disk, or the directory could not be
  // opened later.
  EXPECT_EQ(platform::FileSystemName(settings.currentDir), base + "/DATEN/M\xFCll");
}

}  // namespace
}  // namespace vk::test
