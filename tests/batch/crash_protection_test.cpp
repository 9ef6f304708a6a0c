// The virtual card's protection against a crash during programming says
// when it is off, a state directory is never made under a HOME that does not
// exist, and the cells a programming that was cut short left behind are
// offered (--recover) instead of the chip reading as before it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "batch/batch_runner.h"

namespace vk::test {
namespace {

constexpr const char* kContents = "state/card-socket1-27C256.bin";

TEST(CrashProtection, EachWayItIsOffIsSaidOnce) {
  struct Case {
    const char* name;
    const char* config;   // beside speed = instant
    bool pendingBlocked;  // a directory where the .pending file would go
    std::vector<std::pair<std::string, std::string>> env;
    const char* warning;  // "" for none
  };
  TempDir dir;
  const std::string missingHome = dir / "no-such-home";
  const Case cases[] = {
      {"protected", "state = state\n", false, {}, ""},
      {"something in the .pending file's way",
       "state = state\n",
       true,
       {},
       "card-socket1-27C256.bin.pending could not be made: the chip was programmed without protection against a "
       "crash"},
      {"no state directory: HOME missing, XDG_STATE_HOME unset",
       "",
       false,
       {{"HOME", missingHome}, {"XDG_STATE_HOME", ""}},
       "warning: no state directory (HOME and XDG_STATE_HOME unset or missing): the virtual card keeps its chips in "
       "memory only, and no lock keeps another program off it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir job;
    job.Write("image.bin", std::string(0x100, '\x5A'));
    const std::string config = job.Write("card.cfg", std::string("speed = instant\n") + c.config);
    if (c.pendingBlocked) job.MakeDir(std::string(kContents) + ".pending");
    const BatchRun run = RunBatch(
        job, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "0xFF"}, "", {}, c.env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("socket 1: passed\n")) << run.out;
    if (*c.warning) {
      EXPECT_TRUE(Has(run.err, c.warning)) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
  EXPECT_NE(::access(missingHome.c_str(), F_OK), 0) << "a state tree was made under the missing HOME";
}

TEST(CrashProtection, TheCellsOfAnInterruptedProgrammingAreOfferedAndRecovered) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  dir.Write("image.bin", std::string(0x10, '\x11'));
  ASSERT_EQ(
      RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "0xF"}).exitCode,
      0);
  // What a programming killed half-way leaves: the chip as it stood, beside its file.
  std::string pending = dir.Read(kContents);
  ASSERT_EQ(pending.size(), 0x8000u);
  for (int i = 0x10; i < 0x18; ++i) pending[static_cast<std::size_t>(i)] = '\x22';
  dir.Write(std::string(kContents) + ".pending", pending);
  const std::vector<std::string> read = {"read",  "--type", "27C256",   "--sim", config,
                                         "--end", "0x1F",   "--format", "bin",   "--file"};
  const auto with = [&read](std::vector<std::string> more) {
    std::vector<std::string> args = read;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::string before = std::string(0x10, '\x11') + std::string(0x10, '\xFF');
  const std::string after = std::string(0x10, '\x11') + std::string(8, '\x22') + std::string(8, '\xFF');

  const BatchRun offered = RunBatch(dir, with({"plain.bin"}));
  EXPECT_EQ(offered.exitCode, 0) << offered.err;
  EXPECT_TRUE(Has(offered.err, "card-socket1-27C256.bin.pending holds the cells of a programming that was cut short"))
      << offered.err;
  EXPECT_EQ(dir.Read("plain.bin"), before);

  const BatchRun recovered = RunBatch(dir, with({"recovered.bin", "--recover"}));
  EXPECT_EQ(recovered.exitCode, 0) << recovered.err;
  EXPECT_EQ(recovered.err, "");
  EXPECT_EQ(dir.Read("recovered.bin"), after);
  EXPECT_NE(::access((dir / kContents + ".pending").c_str(), F_OK), 0);
  EXPECT_EQ(dir.Read(kContents), pending);
}

}  // namespace
}  // namespace vk::test
