// Serial numbers end to end: the batch program as a child process against
// virtual cards, the sequence in a file or on a real PostgreSQL server, what
// each chip holds read from the virtual card's contents files and the
// per-socket passes from the port trace.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "batch/batch_runner.h"
#include "support/postgres_server.h"

namespace vk::test {
namespace {

std::string Image(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(rng() % 3 == 0 ? 0xFF : rng());
  return bytes;
}

// The bytes a chip of the virtual card holds at address.
std::string ChipBytes(const TempDir& dir, const std::string& file, std::size_t address, std::size_t count) {
  const std::string contents = dir.Read("state/" + file);
  return contents.size() >= address + count ? contents.substr(address, count) : "<no such chip contents>";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::vector<std::string> kProgram = {"program",  "--type",         "27C256",          "--file", "image.bin",
                                           "--serial", "0x100",          "--serial-format", "dec:6",  "--serial-start",
                                           "1000",     "--serial-store", "line.serial",     "--log",  "jobs.log"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(SerialJobs, ChipsInARowGetConsecutiveNumbersAndAFailedChipKeepsItsNumber) {
  TempDir dir;
  dir.Write("image.bin", Image(0x8000, 3));
  const std::string good = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  // Each job meets a fresh chip: the contents of the last one are taken out.
  for (const char* expected : {"001000", "001001", "001002"}) {
    std::remove((dir / "state/card-socket1-27C256.bin").c_str());
    const BatchRun run = RunBatch(dir, With(kProgram, {"--sim", good, "--lot", "L-7", "--operator", "Ana"}));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "lot: L-7\noperator: Ana\nsocket 1: passed, serial " +
                                 std::to_string(std::stoi(expected)) + "\nchip contents"))
        << run.out;
    EXPECT_EQ(ChipBytes(dir, "card-socket1-27C256.bin", 0x100, 6), expected);
  }
  // A chip that fails (one cell never takes its value) uses its number up.
  const std::string faulty = dir.Write("faulty.cfg",
                                       "speed = instant\nstate = state\nadapter = standard\nsocket1 = 27C256\n"
                                       "fault = socket1 neverPrograms 0x20\n");
  const BatchRun failed = RunBatch(dir, With(kProgram, {"--sim", faulty}));
  EXPECT_EQ(failed.exitCode, 1) << failed.out << failed.err;
  EXPECT_TRUE(Has(failed.out, "; serial 1003 stays used\n")) << failed.out;
  std::remove((dir / "state/card-socket1-27C256.bin").c_str());
  const BatchRun next = RunBatch(dir, With(kProgram, {"--sim", good}));
  EXPECT_TRUE(Has(next.out, "socket 1: passed, serial 1004\n")) << next.out << next.err;

  const std::vector<std::string> log = Lines(dir.Read("jobs.log"));
  ASSERT_EQ(log.size(), 5u);
  EXPECT_TRUE(Has(log[0], R"("lot":"L-7","operator":"Ana","serialNumbers":[1000],)"
                          R"("serial":{"name":"default","format":"dec:6","address":256})"))
      << log[0];
  EXPECT_TRUE(Has(log[3], R"("result":"failed")")) << log[3];
  EXPECT_TRUE(Has(log[3], R"("passed":false,)")) << log[3];
  EXPECT_TRUE(Has(log[3], R"("serial":1003})")) << log[3];
  EXPECT_TRUE(Has(log[4], R"("serial":1004,"contentsSha256":")")) << log[4];
  EXPECT_TRUE(Has(dir.Read("line.serial"), "\ndefault 1005\n"));
}

TEST(SerialJobs, AJobKilledOrInterruptedAfterTakingItsNumberLosesItButNeverGivesItAgain) {
  TempDir dir;
  dir.Write("image.bin", Image(0x8000, 4));
  // Real time, so that the check before programming (after the take) lasts.
  const std::string config =
      dir.Write("card.cfg", "speed = real\nstate = state\nadapter = standard\nsocket1 = 27C256\n");
  int reads = 0;
  const BatchRun killed = RunBatch(
      dir, With(kProgram, {"--sim", config}), dir / "trace.txt",
      [&](const std::string& line) { return line.starts_with("in 0x281 ") && ++reads == 1; }, {}, SIGKILL);
  EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << "the job was not killed: " << killed.out << killed.err;
  EXPECT_FALSE(Has(dir.Read("trace.txt"), "out 0x284 0x58")) << "a pulse came before the kill";
  EXPECT_TRUE(Has(dir.Read("line.serial"), "\ndefault 1001\n")) << "the number was not on disk before the check";

  const std::string instant = dir.Write("instant.cfg",
                                        "speed = instant\nstate = state\nadapter = standard\n"
                                        "socket1 = 27C256\n");
  const BatchRun next = RunBatch(dir, With(kProgram, {"--sim", instant}));
  EXPECT_TRUE(Has(next.out, "socket 1: passed, serial 1001\n")) << next.out << next.err;

  // Interrupted at the same moment: the number is reported and logged as used.
  reads = 0;
  std::remove((dir / "trace.txt").c_str());
  const BatchRun interrupted = RunBatch(
      dir, With(kProgram, {"--sim", config}), dir / "trace.txt",
      [&](const std::string& line) { return line.starts_with("in 0x281 ") && ++reads == 1; }, {}, SIGINT);
  EXPECT_EQ(interrupted.exitCode, 130) << interrupted.out << interrupted.err;
  // The check's read names where it stopped.
  EXPECT_TRUE(interrupted.out.starts_with("interrupted at 0x")) << interrupted.out;
  EXPECT_TRUE(Has(interrupted.out, "\nserial numbers used up: 1002\n")) << interrupted.out;
  const std::vector<std::string> log = Lines(dir.Read("jobs.log"));
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(Has(log.back(), R"("serialNumbers":[1002])")) << log.back();
  EXPECT_TRUE(Has(log.back(), R"("result":"interrupted")")) << log.back();
}

TEST(SerialJobs, GangSocketsGetAPassEachForTheirOwnNumber) {
  TempDir dir;
  dir.Write("image.bin", Image(0x200, 5));
  std::string sockets;
  for (int n = 1; n <= 8; ++n) sockets += "socket" + std::to_string(n) + " = 27C256\n";
  const std::string config = WriteCardConfig(dir, "adapter = gang\n" + sockets);
  const BatchRun run = RunBatch(
      dir,
      {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "0x1FF", "--sockets", "1,3,5,8",
       "--serial", "0x10", "--serial-format", "be:2", "--serial-start", "0x4100", "--serial-store", "gang.serial"},
      dir / "trace.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const int numbers[] = {0x4100, 0x4101, 0x4102, 0x4103};
  const int used[] = {1, 3, 5, 8};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(used[i]);
    EXPECT_TRUE(Has(run.out, "socket " + n + ": passed, serial " + std::to_string(numbers[i]) + "\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "socket " + n + ": chip contents 0x00000-0x001FF (512 bytes)")) << run.out;
    const std::string want{static_cast<char>(0x41), static_cast<char>(i)};
    EXPECT_EQ(ChipBytes(dir, "card-socket" + n + "-27C256.bin", 0x10, 2), want) << "socket " << n;
  }
  // The socket selection of every pulse: the gang pass with the four
  // sockets, then passes with one socket each, in socket order.
  std::vector<std::pair<std::string, int>> selections;
  std::string previous;
  for (const std::string& line : Lines(dir.Read("trace.txt"))) {
    if (previous == "out 0x284 0x78" && line.starts_with("out 0x286 ")) {
      const std::string value = line.substr(10);
      if (selections.empty() || selections.back().first != value) selections.emplace_back(value, 0);
      ++selections.back().second;
    }
    previous = line;
  }
  ASSERT_EQ(selections.size(), 5u);
  EXPECT_EQ(selections[0].first, "0x6A");
  EXPECT_GT(selections[0].second, 300);
  const char* alone[] = {"0xFE", "0xFB", "0xEF", "0x7F"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(selections[i + 1].first, alone[i]);
    // The two serial bytes and no more.
    EXPECT_LE(selections[i + 1].second, 2 * 26) << alone[i];
  }

  // verify: everything but the serial compared, each chip's number told.
  dir.Write("flip.cfg", dir.Read("card.cfg") + "fault = socket5 stuckBit 0 0\n");
  const BatchRun verify =
      RunBatch(dir, {"verify", "--type", "27C256", "--sim", dir / "card.cfg", "--file", "image.bin", "--end", "0x1FF",
                     "--sockets", "1,3,5,8", "--serial", "0x10", "--serial-format", "be:2", "--json"});
  EXPECT_EQ(verify.exitCode, 0) << verify.out << verify.err;
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Has(verify.out, "{\"socket\":" + std::to_string(used[i]) +
                                    ",\"passed\":true,\"message\":\"O.K.\","
                                    "\"detail\":\"\",\"serial\":" +
                                    std::to_string(numbers[i])))
        << verify.out;
  const BatchRun read = RunBatch(dir, {"read", "--type", "27C256", "--sim", dir / "card.cfg", "--end", "0x1FF",
                                       "--sockets", "3", "--serial", "0x10", "--serial-format", "be:2"});
  EXPECT_EQ(read.exitCode, 2) << "a gang read reads socket 1";
  const BatchRun readOne = RunBatch(dir, {"read", "--type", "27C256", "--sim", dir / "card.cfg", "--end", "0x1FF",
                                          "--serial", "0x10", "--serial-format", "be:2"});
  EXPECT_TRUE(Has(readOne.out, "socket 1: passed, serial 16640\n")) << readOne.out << readOne.err;
}

TEST(SerialJobs, VerifyTellsAnUnreadableNumberAndFindsOtherDifferences) {
  TempDir dir;
  dir.Write("image.bin", Image(0x8000, 6));
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  ASSERT_EQ(RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin"}).exitCode, 0);
  // The image as programmed has no decimal digits at 0x100.
  const BatchRun verify = RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--file", "image.bin",
                                         "--serial", "0x100", "--serial-format", "dec:2"});
  const std::string image = dir.Read("image.bin");
  char held[8];
  std::snprintf(held, sizeof held, "%02X %02X", static_cast<unsigned char>(image[0x100]),
                static_cast<unsigned char>(image[0x101]));
  EXPECT_EQ(verify.exitCode, 0) << verify.err;
  EXPECT_TRUE(Has(verify.out, std::string("socket 1: passed, serial unreadable (") + held + ")\n")) << verify.out;
  // A byte outside the serial that differs still fails the chip.
  std::string other = image;
  other[0x102] = static_cast<char>(~other[0x102]);
  dir.Write("other.bin", other);
  const BatchRun differs = RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--file", "other.bin",
                                          "--serial", "0x100", "--serial-format", "dec:2"});
  EXPECT_EQ(differs.exitCode, 1) << differs.out;
}

TEST(SerialJobs, ARequestThatCannotBeMetEndsTheJobBeforeAChipIsTouched) {
  TempDir dir;
  dir.Write("image.bin", Image(0x8000, 7));
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  dir.Write("full.serial", "default 100\n");
  const std::string gal = dir.Write("gal.cfg", "speed = instant\nstate = state\nadapter = gal\nsocket1 = GAL16V8\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const std::vector<std::string> base = {"program", "--type", "27C256", "--sim", config, "--file", "image.bin"};
  const Case cases[] = {
      {With(base, {"--serial", "0x7FFE", "--serial-format", "le:4", "--serial-store", "a.serial"}), 2,
       "the serial's 4 bytes at 0x07FFE do not lie inside the range 0x00000-0x07FFF"},
      {With(base, {"--serial", "0x10", "--serial-format", "dec:2", "--serial-store", "full.serial"}), 2,
       "sequence \"default\" is at 100"},
      {With(base, {"--serial", "0x10", "--serial-format", "dec:2", "--serial-start", "100"}), 2,
       "--serial-start 100 does not fit dec:2 (largest 99)"},
      {With(base, {"--serial", "0x10"}), 2, "--serial ADDR and --serial-format FORMAT go together"},
      {With(base, {"--serial", "0x10", "--serial-format", "oct:2"}), 2, "bad serial format \"oct:2\""},
      {{"verify", "--type", "27C256", "--sim", config, "--file", "image.bin", "--serial", "0x10", "--serial-format",
        "le:2", "--serial-store", "a.serial"},
       2,
       "belong to program"},
      {{"blank", "--type", "27C256", "--sim", config, "--lot", "L"}, 2, "belong to program, verify and read"},
      {With(base, {"--operator", "a\x1b[2Jb"}), 2, "--operator takes no control characters"},
      {{"program", "--sim", gal, "--file", "fuses.jed", "--serial", "0x10", "--serial-format", "le:2"},
       2,
       "--serial belongs to EPROMs"},

  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::remove((dir / "trace.txt").c_str());
    const BatchRun run = RunBatch(dir, c.args, dir / "trace.txt");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_FALSE(Has(dir.Read("trace.txt"), "in 0x281 ")) << "a chip was read";
  }
  EXPECT_EQ(dir.Read("full.serial"), "default 100\n");
}

// Runs `jobs` programming jobs spread over `stations` stations at once, each
// with its own virtual card (a fresh chip for every job); every job's output.
std::vector<std::string> RunStations(const TempDir& dir, int stations, int jobs,
                                     const std::vector<std::string>& extra) {
  dir.Write("image.bin", Image(0x800, 8));
  std::vector<std::string> outputs(static_cast<std::size_t>(jobs));
  std::vector<std::thread> threads;
  for (int s = 0; s < stations; ++s) {
    const std::string name = "station" + std::to_string(s);
    dir.MakeDir(name);
    const std::string config =
        dir.Write(name + "/card.cfg", "speed = instant\nstate = state\nadapter = standard\nsocket1 = 2716\n");
    threads.emplace_back([&, s, name, config] {
      for (int j = s; j < jobs; j += stations) {
        std::remove((dir / (name + "/state/card-socket1-2716.bin")).c_str());
        const BatchRun run =
            RunBatch(dir, With({"program", "--type", "2716", "--sim", config, "--file", "image.bin", "--serial",
                                "0x7F0", "--serial-format", "le:4", "--lot", "L-" + std::to_string(s), "--json"},
                               extra));
        outputs[static_cast<std::size_t>(j)] = std::to_string(run.exitCode) + " " + run.out + run.err;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  return outputs;
}

// Every job passed, and the numbers are 1 .. jobs, each once.
void ExpectDistinctNumbers(const std::vector<std::string>& outputs) {
  std::set<long> numbers;
  for (const std::string& out : outputs) {
    ASSERT_TRUE(out.starts_with("0 ")) << out;
    const auto at = out.find("\"serialNumbers\":[");
    ASSERT_NE(at, std::string::npos) << out;
    numbers.insert(std::stol(out.substr(at + 17)));
  }
  EXPECT_EQ(numbers.size(), outputs.size()) << "a number was given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), static_cast<long>(outputs.size()));
}

TEST(SerialJobs, EightStationsSharingAFileNeverShareANumber) {
  TempDir dir;
  const auto outputs = RunStations(dir, 8, 100, {"--serial-store", dir / "line.serial", "--log", dir / "jobs.log"});
  ExpectDistinctNumbers(outputs);
  EXPECT_EQ(Lines(dir.Read("jobs.log")).size(), 100u);
}

TEST(SerialJobs, EightStationsOnOneServerProgramAHundredChipsWithAHundredNumbersAndRows) {
  VK_REQUIRE_POSTGRES(server);
  TempDir dir;
  const auto outputs = RunStations(dir, 8, 100, {"--serial-store", server.Uri(), "--log", server.Uri()});
  ExpectDistinctNumbers(outputs);
  EXPECT_EQ(server.Query("SELECT count(*), count(DISTINCT (record->'serialNumbers'->>0)) FROM veldraskonit_job"),
            "100|100\n");
  EXPECT_EQ(server.Query("SELECT count(*), count(DISTINCT serial), min(serial), max(serial), bool_and(passed),"
                         " count(contents_sha256) FROM veldraskonit_chip"),
            "100|100|1|100|t|100\n");
  EXPECT_EQ(server.Query("SELECT count(DISTINCT lot), min(result), max(result), count(file_sha256)"
                         " FROM veldraskonit_job"),
            "8|passed|passed|100\n");
  EXPECT_EQ(server.Query("SELECT next_number FROM veldraskonit_serial WHERE name = 'default'"), "101\n");
}

TEST(SerialJobs, AStoreOrServerThatCannotServeEndsTheJobBeforeTheCardIsTouched) {
  TempDir dir;
  dir.Write("image.bin", Image(0x8000, 9));
  dir.Write("other.serial", "serial 12\nnot a sequence\n");
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const std::string nowhere = "postgresql:///line?host=" + dir.path() + "nowhere";
  const std::string unreachable = "the database server cannot be reached: database line on " + dir.path() + "nowhere";
  const std::vector<std::string> serial = {"--serial", "0x10", "--serial-format", "le:2", "--serial-store"};
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--log", nowhere}, unreachable},
      {With(serial, {nowhere}), unreachable},
      {With(serial, {dir / "image.bin/a.serial"}), "the serial store's lock cannot be opened"},
      {With(serial, {"other.serial"}), "other.serial: line 2 is no \"NAME NEXT\" of a serial sequence"},
  };
  for (const auto& [extra, message] : cases) {
    SCOPED_TRACE(message);
    std::remove((dir / "trace.txt").c_str());
    const BatchRun run = RunBatch(
        dir, With({"program", "--type", "27C256", "--sim", config, "--file", "image.bin"}, extra), dir / "trace.txt");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(Has(run.err, message)) << run.err;
    EXPECT_EQ(dir.Read("trace.txt"), "") << "the card was touched";
  }
  EXPECT_EQ(dir.Read("other.serial"), "serial 12\nnot a sequence\n");
}

}  // namespace
}  // namespace vk::test
