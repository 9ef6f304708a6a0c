// The virtual card's electrical breaks in the batch program's report: one
// line (or JSON entry) per socket and rule; a job that broke a rule is not
// passed (exit 1), exit 3 under --strict-electrical.
#include <gtest/gtest.h>

#include <string>

#include "batch/batch_runner.h"

namespace vk::test {
namespace {

// A 27C256 programmed as a 2764: 21 V reaches the 12.5 V part, and its own
// CE-low pulse starts before the data are on the lines.
TEST(ElectricalReport, AWrongTypeIsListedAndFailsOnlyUnderTheStrictOption) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  dir.Write("image.bin", std::string("\x12\x34", 2));
  const std::vector<std::string> job = {"program", "--type",    "2764",  "--sim", config,
                                        "--file",  "image.bin", "--end", "1"};

  const BatchRun plain = RunBatch(dir, job);
  EXPECT_EQ(plain.exitCode, 1) << plain.err;  // the cells take nothing at 21 V
  EXPECT_TRUE(Has(plain.out,
                  "socket 1: electrical rule vpp-level broken at 0x04000 by out 0x284 0x48 and at 1 more "
                  "place\n"))
      << plain.out;
  EXPECT_TRUE(Has(plain.out, "socket 1: electrical rule unstable-input broken at 0x04000 by out 0x284 0x58"))
      << plain.out;

  std::vector<std::string> strict = job;
  strict.push_back("--strict-electrical");
  strict.push_back("--json");
  const BatchRun json = RunBatch(dir, strict);
  EXPECT_EQ(json.exitCode, 3);
  EXPECT_TRUE(Has(json.out, "\"exitCode\":3,")) << json.out;
  EXPECT_TRUE(Has(json.out,
                  "\"electrical\":[{\"socket\":1,\"rule\":\"vpp-level\",\"places\":2,\"first\":16384,"
                  "\"access\":\"out 0x284 0x48\",\"accepted\":false},"))
      << json.out;
  EXPECT_TRUE(Has(json.err, "--strict-electrical")) << json.err;
}

// A GAL16V8 read from a socket that holds a GAL20V8 reads an all-zero map
// and would pass: the broken rule fails it, names the rule and leaves the
// digest out.
TEST(ElectricalReport, AJobThatBrokeARuleIsNotPassed) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = gal\nsocket1 = GAL20V8\n");
  const BatchRun run = RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", config});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(Has(run.out, "socket 1: failed: electrical rule disabled-socket broken: the result cannot be trusted\n"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "socket 1: electrical rule disabled-socket broken at 0x00000")) << run.out;
  EXPECT_FALSE(Has(run.out, "CRC-32")) << run.out;

  const BatchRun json = RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", config, "--json"});
  EXPECT_EQ(json.exitCode, 1) << json.err;
  EXPECT_TRUE(Has(json.out, "\"result\":\"failed\"")) << json.out;
  EXPECT_TRUE(Has(json.out, "\"passed\":false")) << json.out;
}

TEST(ElectricalReport, AJobThatKeepsTheRulesPassesUnderTheStrictOption) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  dir.Write("image.bin", std::string("\x12\x34", 2));
  const BatchRun run = RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end",
                                      "1", "--strict-electrical", "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "\"electrical\":[]")) << run.out;
}

// The gang adapter lists the sockets the job left out as well; the breaks of
// its 2716 frame are marked accepted and fail nothing, --strict-electrical
// included.
TEST(ElectricalReport, TheGang2716FrameIsListedAsAcceptedAndPassesTheStrictOption) {
  TempDir dir;
  std::string sockets = "adapter = gang\n";
  for (int s = 1; s <= 8; ++s) sockets += "socket" + std::to_string(s) + " = 2716\n";
  const std::string config = WriteCardConfig(dir, sockets);
  dir.Write("image.bin", std::string("\x12", 1));
  const std::vector<std::string> job = {"program",   "--type", "2716", "--sim",     config, "--file",
                                        "image.bin", "--end",  "0",    "--sockets", "1,2",  "--strict-electrical"};
  const BatchRun run = RunBatch(dir, job);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "socket 1: electrical rule setup-hold broken at 0x00000 by out 0x284 0x78 (accepted)\n"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "socket 8: electrical rule pulse-length broken at 0x00000 by out 0x286 0xFC (accepted)\n"))
      << run.out;
  EXPECT_FALSE(Has(run.out, "socket 2: electrical rule pulse-length")) << run.out;
  EXPECT_FALSE(Has(run.err, "--strict-electrical")) << run.err;

  std::vector<std::string> json = job;
  json.push_back("--json");
  const BatchRun j = RunBatch(dir, json);
  EXPECT_EQ(j.exitCode, 0) << j.err;
  EXPECT_TRUE(Has(j.out, "\"result\":\"passed\"")) << j.out;
  EXPECT_TRUE(Has(j.out,
                  "{\"socket\":1,\"rule\":\"setup-hold\",\"places\":1,\"first\":0,"
                  "\"access\":\"out 0x284 0x78\",\"accepted\":true}"))
      << j.out;
  EXPECT_FALSE(Has(j.out, "\"accepted\":false")) << j.out;
}

}  // namespace
}  // namespace vk::test
