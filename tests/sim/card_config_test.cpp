// The configuration file: its errors, the examples shipped with the console.
#include "sim/card_config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "card_fixture.h"
#include "platform/cp437.h"
#include "sim/virtual_card.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace vk::sim::test {
namespace {

// One faulty configuration: the file's whole text, the line the message must name, counted from 1,
// and a piece of the message that identifies the problem.
struct BadFile {
  const char* text;
  int line;
  const char* what;  // part of the message (UTF-8)
};

TEST(CardConfigTest, MalformedFileNamesFileLineAndProblem) {
  const BadFile cases[] = {
      {"adapter = standard\nsocket1 27C256\n", 2, "\"=\" fehlt"},
      {"colour = blue\n", 1, "unbekannter Schlüssel \"colour\""},
      {"adapter = dual\n", 1, "unbekannter Adapter \"dual\""},
      {"base = 0x300\n", 1, "ungültige Basisadresse \"0x300\""},
      {"speed = fast\n", 1, "unbekannte Geschwindigkeit \"fast\""},
      {"# chips\n\nsocket1 = 27C999\n", 3, "unbekannter Chip \"27C999\""},
      {"socket1 = GAL16V8\n", 1, "ein GAL16V8 passt nicht auf den Standardadapter"},
      {"adapter = standard\nsocket2 = 27C256\n", 2, "Sockel 2 gibt es auf dem Standardadapter nicht"},
      {"speed = real\nspeed = instant\n", 2, "\"speed\" steht schon in Zeile 1"},
      {"socket9 = 27C256\n", 1, "unbekannter Schlüssel \"socket9\""},
      {"fault = socket0 unstable 3\n", 1, "Fehlerangabe beginnt mit dem Sockel"},
      {"fault = socket12 unstable 3\n", 1, "Fehlerangabe beginnt mit dem Sockel"},
      {"fault = socket2 unstable 3\n", 1, "Sockel 2 gibt es auf dem Standardadapter nicht"},
      {"fault = socket1 neverPrograms 0x8000\n", 1, "Adresse 0x8000 liegt außerhalb des 27C256 (bis 0x7FFF)"},
      {"fault = socket1 stuckBit 8 1\n", 1, "Bit 8 gibt es beim 27C256 nicht"},
      {"fault = socket1 notErased 0x10 0x1FF\n", 1, "Wert 0x1FF ist zu groß"},
      {"fault = socket1 needsPulses 0x10\n", 1, "erwartet: ADRESSE PULSE"},
      {"fault = socket1 melts\n", 1, "unbekannte Fehlerart \"melts\""},
      {"fault = socket1 unstable 0x1G\n", 1, "ungültige Zahl \"0x1G\""},
      {"fault = gangSocketFails 3\n", 1, "nur auf dem Gangadapter"},
      {"adapter = gang\nfault = gangSocketFails 9\n", 2, "Sockel 9 gibt es auf dem Gangadapter nicht"},
      {"adapter = gal\n\nfault = socket1 unstable 3\n", 3, "gilt nur für EPROMs, nicht für den GAL16V8"},
      {"adapter = gang\nsocket5 = empty\nfault = socket5 unstable 3\n", 3, "Sockel 5 ist leer"},
      // A value of nothing but white space, whichever character it is made of.
      {"fault=\f\n", 1, "zu \"fault\" fehlt der Wert"},
      {"fault=\v\n", 1, "zu \"fault\" fehlt der Wert"},
      {"fault = \t\f\v\r\n", 1, "zu \"fault\" fehlt der Wert"},
      {"socket1=\f\n", 1, "zu \"socket1\" fehlt der Wert"},
      {"socket1=\v\v\n", 1, "zu \"socket1\" fehlt der Wert"},
      {"adapter=\f\n", 1, "zu \"adapter\" fehlt der Wert"},
      {"\f\vfault\f=\vsocket1\fmelts\v\n", 1, "unbekannte Fehlerart \"melts\""},
  };
  vk::test::TempDir dir;
  for (const BadFile& c : cases) {
    const std::string path = dir.Write("bad.conf", c.text);
    std::string error;
    EXPECT_EQ(OpenVirtualCard(path, error), nullptr) << c.text;
    const std::string prefix = platform::Cp437("Simulationsdatei " + path + ", Zeile " + std::to_string(c.line) + ": ");
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    EXPECT_NE(error.find(platform::Cp437(c.what)), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(OpenVirtualCard(dir / "missing.conf", error), nullptr);
  EXPECT_EQ(error, platform::Cp437("Simulationsdatei " + (dir / "missing.conf") + " kann nicht gelesen werden"));
}

TEST(CardConfigTest, ReadsEveryKeyAndFault) {
  CardConfig config;
  std::string error;
  // The text is parsed directly and nothing is read from disk; the path only serves to resolve
  // relative names. The input also mixes CRLF and LF line ends, upper and lower case, a trailing
  // remark and "$" as well as "0x" for hexadecimal.
  ASSERT_TRUE(
      ParseCardConfig("# a gang of eight\r\n"
                      "ADAPTER = Gang   # trailing remark\r\n"
                      "base = $2A0\n"
                      "speed = instant\n"
                      "seed = 77\n"
                      "state = chips\n"
                      "socket2 = 27c512 second.bin\n"
                      "socket3 = empty\n"
                      "fault = socket1 notErased 0x10 0x7F\n"
                      "fault = socket1 notErased 0x11 0\n"
                      "fault = socket2 needsPulses 0xFFFF 7\n"
                      "fault = socket4 stuckBit 0 1\n"
                      "fault = socket5 unstable 12\n"
                      "fault = socket6 neverPrograms 0x7FFF\n"
                      "fault = socket7 emptySocket\n"
                      "fault = gangSocketFails 8\n",
                      "/somewhere/lab.conf", config, error))
      << error;
  EXPECT_EQ(config.adapter, AdapterKind::Gang);
  EXPECT_EQ(config.base, 0x2A0);
  EXPECT_TRUE(config.instant);
  EXPECT_EQ(config.seed, 77u);
  // A relative state directory is taken from the directory of the configuration file, not from the
  // working directory.
  EXPECT_EQ(config.stateDir, "/somewhere/chips");
  // Sockets count from 1 in the text and from 0 in the array. Socket 1 has no line of its own and
  // gets the gang adapter's default chip.
  EXPECT_EQ(config.sockets[0].kind, FindChipKind("27C256"));
  EXPECT_EQ(config.sockets[1].kind, FindChipKind("27C512"));
  EXPECT_EQ(config.sockets[2].kind, nullptr);
  // The emptySocket fault removes the default chip, with the same result as "socket3 = empty".
  EXPECT_EQ(config.sockets[6].kind, nullptr);
  // Fault lines for the same socket add up; unlike a repeated "speed", the second is no error.
  EXPECT_EQ(config.sockets[0].faults.notErased.size(), 2u);
  EXPECT_EQ(config.sockets[1].faults.needsPulses.at(0).pulses, 7u);
  EXPECT_EQ(config.sockets[3].faults.stuckBits.at(0).value, true);
  EXPECT_EQ(config.sockets[4].faults.unstable.at(0), 12u);
  EXPECT_EQ(config.sockets[5].faults.neverPrograms.at(0), 0x7FFFu);
  EXPECT_TRUE(config.sockets[7].fails);
  EXPECT_FALSE(config.sockets[0].fails);
  // Without a file name of its own, a socket's contents file is named after the configuration
  // file, the socket and the chip: lab.conf, socket 1 and 27C256 give lab-socket1-27C256.bin.
  EXPECT_EQ(ContentsPath(config, 1), "/somewhere/chips/lab-socket1-27C256.bin");
  EXPECT_EQ(ContentsPath(config, 2), "/somewhere/chips/second.bin");
  // An empty socket has no contents file, hence the empty path.
  EXPECT_EQ(ContentsPath(config, 3), "");
}

// Each shipped example opens as it stands, shows its adapter, and keeps its
// chips out of the source tree.
TEST_F(CardTest, ShippedExamplesOpenAsTheyStand) {
  vk::test::TempDir state;
  StateHome home(state.path());
  const std::string dir = vk::test::SourceDir() + "/examples/virtual-card/";
  const std::tuple<const char*, int, const char*> examples[] = {{"standard.conf", -1, "27C256"},
                                                                {"gang.conf", 0x00, "27C256"},
                                                                {"16bit.conf", 0xFD, "27C1024"},
                                                                {"gal.conf", 0xF7, "GAL16V8"}};
  for (const auto& [file, id, chip] : examples) {
    CardConfig config;
    std::string text, error;
    ASSERT_TRUE(LoadCardConfig(dir + file, config, text, error)) << error;
    EXPECT_EQ(config.stateDir.rfind(vk::test::SourceDir(), 0), std::string::npos) << file;
    EXPECT_EQ(std::string(config.sockets[0].kind->name), chip) << file;
    auto bus = OpenVirtualCard(dir + file, error);
    ASSERT_NE(bus, nullptr) << error;
    PortDriver ports(*bus, clock_, config.base);
    ports.ResetCard();
    const int shown = ports.In(7);
    if (id >= 0) {
      EXPECT_EQ(shown, id) << file;
    } else {
      EXPECT_TRUE(shown != 0x00 && shown != 0xFD && shown != 0xF7 && shown != 0xFF) << file;
    }
  }
  CardConfig gang;
  std::string text, error;
  ASSERT_TRUE(LoadCardConfig(dir + "gang.conf", gang, text, error));
  int failing = 0, chips = 0;
  for (const SocketConfig& s : gang.sockets) {
    failing += s.fails;
    chips += s.kind != nullptr && std::string(s.kind->name) == "27C256";
  }
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(chips, 8) << "the file says eight 27C256";
}

}  // namespace
}  // namespace vk::sim::test

namespace vk::sim::test {
namespace {

// Where the chips' contents go without "state =": never under a HOME that
// does not exist, never relative.
TEST(CardConfigTest, TheDefaultStateDirectoryNeedsAHomeThatExists) {
  vk::test::TempDir dir;
  const std::string home = dir.MakeDir("home");
  const struct {
    const char* xdg;   // nullptr: unset
    std::string home;  // "": unset
    std::string expected;
  } cases[] = {
      {"/xdg/state", home, "/xdg/state/veldraskonit"},
      {nullptr, home, home + "/.local/state/veldraskonit"},
      {"relative/state", home, home + "/.local/state/veldraskonit"},
      {nullptr, dir / "missing", ""},
      {nullptr, "relative-home", ""},
      {nullptr, dir.Write("a-file", ""), ""},
      {nullptr, "", ""},
  };
  const char* savedHome = std::getenv("HOME");
  const char* savedXdg = std::getenv("XDG_STATE_HOME");
  const std::string keptHome = savedHome ? savedHome : "", keptXdg = savedXdg ? savedXdg : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + c.home);
    if (c.xdg)
      ::setenv("XDG_STATE_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    if (!c.home.empty())
      ::setenv("HOME", c.home.c_str(), 1);
    else
      ::unsetenv("HOME");
    EXPECT_EQ(DefaultStateDir(), c.expected);
  }
  if (savedHome)
    ::setenv("HOME", keptHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  if (savedXdg)
    ::setenv("XDG_STATE_HOME", keptXdg.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace vk::sim::test
