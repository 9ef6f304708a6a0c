// File names are the file system's bytes: a name outside code page 437, or
// one that is no UTF-8 at all, is written, read back and checked as the very
// file it names, and shown as UTF-8 with what cannot be shown written out.
#include <dirent.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "batch/batch_runner.h"

namespace vk::test {
namespace {

// The names in dir, as the file system holds them.
std::set<std::string> NamesIn(const TempDir& dir) {
  std::set<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.path().c_str()), ::closedir);
  while (const dirent* e = ::readdir(d.get())) names.insert(e->d_name);
  return names;
}

struct NameCase {
  const char* what;
  std::string name;   // the bytes on the command line and on disk
  std::string shown;  // on the terminal and in JSON (unescaped)
};

TEST(BatchFileNames, NamesOutsideCodePage437RoundTripAsBytes) {
  const NameCase cases[] = {
      {"UTF-8 outside code page 437", "файл.bin", "файл.bin"},
      {"Latin-1, no UTF-8", "caf\xE9-\xFF.hex", "caf\\xE9-\\xFF.hex"},
      {"UTF-8 with a sign CP437 lacks", "price€.s28", "price€.s28"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
    const BatchRun read = RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--file", c.name});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_TRUE(Has(read.out, "written: " + c.shown + "\n")) << read.out;
    EXPECT_TRUE(NamesIn(dir).count(c.name)) << "no file of that very name";
    EXPECT_FALSE(dir.Read(c.name).empty());

    // Read back as the input of a verify, a program and a fitting test.
    for (const std::vector<std::string>& job :
         {std::vector<std::string>{"verify", "--file", c.name}, std::vector<std::string>{"program", "--file", c.name},
          std::vector<std::string>{"blank", "--can-take", c.name}}) {
      std::vector<std::string> args = job;
      args.insert(args.end(), {"--type", "27C256", "--sim", config, "--json", "--log", c.name + ".log"});
      const BatchRun run = RunBatch(dir, args);
      EXPECT_NE(run.exitCode, 2) << job[0] << ": " << run.err;
      EXPECT_NE(run.exitCode, 3) << job[0] << ": " << run.err;
    }
    const std::string log = dir.Read(c.name + ".log");
    // JSON holds the backslash of a written-out byte doubled.
    std::string inJson;
    for (char ch : c.shown) inJson += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    EXPECT_TRUE(Has(log, "\"path\":\"" + inJson + "\"")) << log;
  }
}

TEST(BatchFileNames, AMissingNameIsReportedAsGiven) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const BatchRun run = RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--file", "weg-\xE9.bin"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_TRUE(Has(run.err, "weg-\\xE9.bin")) << run.err;
}

TEST(BatchFileNames, FuseFilesToo) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = gal\nsocket1 = GAL16V8\n");
  const std::string name = "схема-\xE4.jed";
  const BatchRun read = RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", config, "--file", name});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  EXPECT_TRUE(Has(read.out, "written: схема-\\xE4.jed\n")) << read.out;
  const BatchRun verify = RunBatch(dir, {"verify", "--sim", config, "--file", name});
  EXPECT_EQ(verify.exitCode, 0) << verify.err;
}

}  // namespace
}  // namespace vk::test
