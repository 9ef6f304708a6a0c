// Bad command lines end with a message and exit code 2, and leave the card
// alone: the ones the command line alone refuses never open it, the ones that
// need the fitted adapter only reset and identify it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "batch/batch_runner.h"
#include "support/child_process.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

// One command line and a piece of the error text it must produce. The message is searched for, not
// compared whole, so it may stop before wording that a case does not care about.
struct BadArguments {
  std::vector<std::string> args;
  const char* message;
};

TEST(BatchArguments, RefusedBeforeTheCardIsOpened) {
  const BadArguments cases[] = {
      {{}, "no command given"},
      {{"erase"}, "unknown command \"erase\""},
      {{"blank", "--colour", "red"}, "unknown option \"--colour\""},
      {{"blank", "--type"}, "option --type needs a value"},
      {{"blank", "--type="}, "option --type needs a value"},
      {{"blank", "--slow=yes"}, "option --slow takes no value"},
      {{"verify", "--type", "27C256"}, "verify needs --file"},
      {{"program", "--type", "27C256"}, "program needs --file"},
      {{"read", "--file", "a.bin", "--format", "zip"}, "unknown format \"zip\""},
      {{"read", "--start", "0x1G"}, "bad address \"0x1G\" for --start"},
      {{"read", "--end", "-1"}, "bad address \"-1\" for --end"},
      {{"read", "--buffer-start", "0x100000000"}, "bad address \"0x100000000\" for --buffer-start"},
      {{"read", "--mode", "32"}, "bad mode \"32\""},
      {{"read", "--sockets", "1,9"}, "bad socket list \"1,9\""},
      {{"read", "--sockets", "1,,2"}, "bad socket list"},
      {{"read", "--base", "0x2F8"}, "bad card base \"0x2F8\""},
      {{"read", "--base", "0x1FF"}, "bad card base"},
      {{"read", "--card", "usb"}, "unknown card backend \"usb\""},
      {{"read", "--file", "image.xyz"}, "cannot tell the format of \"image.xyz\""},
      {{"read", "--can-take", "a.bin"}, "--can-take belongs to blank"},
      {{"blank", "--file", "a.bin"}, "blank takes no --file"},
      {{"blank", "--buffer-start", "0x100"}, "blank uses no buffer"},
      {{"types", "--adapter", "usb"}, "unknown adapter \"usb\""},
      {{"types", "--type", "27C256"}, "option --type does not belong to types"},
      {{"types", "27C", "2716"}, "unexpected argument \"2716\""},
      {{"info"}, "info needs a type name"},
      {{"info", "27C999"}, "no type \"27C999\" in the type files"},
      {{"info", "27C256", "--adapter", "gal"}, "no type \"27C256\""},
      {{"read", "27C256"}, "unexpected argument \"27C256\""},
  };
  for (const BadArguments& c : cases) {
    TempDir dir;
    const std::string trace = dir / "trace.txt";
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const BatchRun run = RunBatch(dir, c.args, trace);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(std::ifstream(trace).good()) << "the card was opened";
  }
}

// These need the adapter or the chosen type before they can be refused. The address cases sit
// right at the limits: a 27C256 ends at 0x7FFF, so --end 0x8000 is one too far, and buffer start
// 0xB8001 + 0x7FFF = 0xC0000 is one past 0xBFFFF. In mode 16L the start 0xB0002 is refused
// although 0x8000 consecutive bytes from there would end at 0xB8001, so the mode has to enter the
// reckoning.
TEST(BatchArguments, RefusedOnceTheAdapterIsKnownWithTheCardOnlyReset) {
  const BadArguments cases[] = {
      {{"read"}, "--type is required"},
      {{"read", "--type", "27C999"}, "no usable type \"27C999\" in EPROM08B.TYP (types: "},
      {{"read", "--type", "27C256", "--sockets", "2"}, "--sockets belongs to the gang adapter"},
      {{"program", "--type", "27C256", "--file", "a.jed"}, "JEDEC fuse files belong to the GAL adapter"},
      {{"read", "--type", "27C256", "--end", "0x8000"}, "End-Adresse > Eprom !"},
      {{"read", "--type", "27C256", "--start", "0x100", "--end", "0xFF"}, "Start-Adresse > End-Adresse !"},
      {{"read", "--type", "27C256", "--buffer-start", "0xB8001"}, "End-Adresse > Speicherende !"},
      {{"read", "--type", "27C256", "--end", "0xC0000"}, "--end 0xC0000 lies beyond the buffer's end 0xBFFFF"},
      {{"read", "--type", "27C256", "--mode", "16L", "--buffer-start", "0xB0002"}, "End-Adresse > Speicherende !"},
  };
  for (const BadArguments& c : cases) {
    TempDir dir;
    const std::string config = WriteCardConfig(dir, "adapter = standard\n");
    const std::string trace = dir / "trace.txt";
    std::vector<std::string> args = c.args;
    // Appended to each case, so the table lists just the arguments under test and the simulated
    // card is the same standard adapter throughout.
    args.insert(args.end(), {"--sim", config});
    SCOPED_TRACE(args[0] + " " + (args.size() > 2 ? args[1] + " " + args[2] : ""));
    const BatchRun run = RunBatch(dir, args, trace);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Only the reset's zeros went out: no operation started.
    const std::vector<std::string> outs = TraceOuts(trace);
    // Compares the last five characters, a blank and the value written, whatever the port in front
    // of them.
    for (const std::string& line : outs) EXPECT_EQ(line.substr(line.size() - 5), " 0x00") << line;
    // Without this an empty trace would pass the loop unnoticed; the reset has to have happened.
    EXPECT_FALSE(outs.empty());
  }
}

// Here the adapter varies with the case, since the same option can be valid on one adapter and
// refused on another. The type name is looked up in the adapter's own file: 27C256 is used with
// the gang adapter but is unknown in GAL.TYP. Exit code and message are checked, the card's trace
// is not.
TEST(BatchArguments, AdapterMismatchesAreRefused) {
  struct Case {
    const char* adapter;
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {"16bit", {"read", "--type", "27C1024", "--mode", "16H"}, "--mode belongs to the standard and the gang adapter"},
      {"gang", {"read", "--type", "27C256", "--sockets", "2,3"}, "reads socket 1"},
      {"gal", {"blank"}, "the GAL adapter has no blank test"},
      {"gal", {"read", "--type", "GAL16V8", "--start", "0"}, "belong to EPROMs"},
      {"gal", {"read", "--type", "GAL16V8", "--file", "a.hex"}, "JEDEC fuse files"},
      {"gal", {"read"}, "--type is required to read a GAL"},
      {"gal", {"read", "--type", "27C256"}, "no usable type \"27C256\" in GAL.TYP"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--sim", WriteCardConfig(dir, std::string("adapter = ") + c.adapter + "\n")});
    SCOPED_TRACE(std::string(c.adapter) + " " + c.message);
    const BatchRun run = RunBatch(dir, args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// Help is a success, so it ends with 0 and goes to standard output. The general text must name the
// commands, while the options are looked for in the help of the command that takes them.
TEST(BatchArguments, HelpNamesTheCommandsAndOptions) {
  TempDir dir;
  const BatchRun general = RunBatch(dir, {"--help"});
  EXPECT_EQ(general.exitCode, 0);
  for (const char* word : {"blank", "read", "verify", "program"})
    EXPECT_NE(general.out.find(word), std::string::npos) << word;
  const BatchRun blank = RunBatch(dir, {"blank", "--help"});
  EXPECT_EQ(blank.exitCode, 0);
  EXPECT_NE(blank.out.find("--can-take FILE"), std::string::npos);
  EXPECT_NE(blank.out.find("--sockets LIST"), std::string::npos);
}

TEST(BatchArguments, VersionOfBothBinariesWithoutACard) {
  TempDir dir;
  const std::string trace = dir / "trace.txt";
  // The option must work alone and behind a command; in the second case program must not complain
  // about its missing --file.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, std::vector<std::string>{"program", "--version"}}) {
    const BatchRun run = RunBatch(dir, args, trace);
    EXPECT_EQ(run.exitCode, 0);
    // Compared whole, so an extra line or a missing line end fails too. The version macro is a
    // string literal joined to its neighbours at compile time.
    EXPECT_EQ(run.out, "veldraskonit-batch " VK_VERSION "\n");
  }
  EXPECT_FALSE(std::ifstream(trace).good()) << "the card was opened";
  // The console answers before it looks for a terminal or the card.
  const ChildOutcome console = RunInChild([](int outputFd) {
    ::dup2(outputFd, 1);
    // Descriptor 1 already points at the pipe of the helper, and it stays open across the exec, so
    // the new program's text arrives in console.output.
    const std::string binary = BinaryDir() + "/veldraskonit";
    ::execl(binary.c_str(), binary.c_str(), "--version", static_cast<char*>(nullptr));
    // Reached only when the exec failed, as a successful one does not return. The odd code then
    // shows up in the status check below instead of passing as 0.
    return 121;
  });
  EXPECT_EQ(DescribeStatus(console.status), "exited with 0");
  EXPECT_EQ(console.output, "veldraskonit " VK_VERSION "\n");
}

}  // namespace
}  // namespace vk::test
