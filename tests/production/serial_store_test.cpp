// The two sequence stores: numbers in order, the state kept across jobs, a
// take that does not fit leaves the sequence alone, a store that cannot be
// trusted is refused, and processes that take at the same moment never get
// the same number. The server store runs against a real PostgreSQL server.
#include "production/serial_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>

#include "production/file_serial_store.h"
#include "production/job_record_table.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace vk::production {
namespace {

using Numbers = std::vector<std::uint64_t>;

SerialRequest Request(const std::string& name, std::uint64_t start, std::uint64_t step, std::uint32_t count,
                      std::uint64_t largest = 999999) {
  return {name, start, step, count, largest};
}

Numbers Taken(SerialStore& store, const SerialRequest& request) {
  const SerialTake take = store.Take(request);
  EXPECT_EQ(take.outcome, TakeOutcome::Taken) << take.problem;
  return take.numbers;
}

// Opens the store in `processes` children at once; each takes `takes` single
// numbers. Every number handed out, in any order.
std::multiset<std::uint64_t> TakenByProcesses(const std::string& where, int processes, int takes) {
  std::vector<std::pair<pid_t, int>> children;
  for (int p = 0; p < processes; ++p) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::string problem;
      const auto store = OpenSerialStore(where, problem);
      std::string out;
      for (int t = 0; store && t < takes; ++t) {
        const SerialTake take = store->Take(Request("line", 1, 1, 1));
        if (take.outcome != TakeOutcome::Taken) ::_exit(3);
        out += std::to_string(take.numbers.at(0)) + "\n";
      }
      if (::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(4);
      ::_exit(store ? 0 : 2);
    }
    ::close(fds[1]);
    children.emplace_back(pid, fds[0]);
  }
  std::multiset<std::uint64_t> all;
  for (const auto& [pid, fd] : children) {
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a taking process failed: " << status;
    std::istringstream lines(text);
    for (std::uint64_t v; lines >> v;) all.insert(v);
  }
  return all;
}

void ExpectEveryNumberOnce(const std::multiset<std::uint64_t>& all, std::uint64_t count) {
  ASSERT_EQ(all.size(), count);
  EXPECT_EQ(std::set<std::uint64_t>(all.begin(), all.end()).size(), count) << "a number was handed out twice";
  // Nothing was lost either: no take failed.
  EXPECT_EQ(*all.begin(), 1u);
  EXPECT_EQ(*all.rbegin(), count);
}

TEST(FileSerialStore, NumbersFollowEachOtherAcrossJobsAndSequences) {
  test::TempDir dir;
  const std::string path = dir / "state/deep/line.serial";
  {
    FileSerialStore store(path);
    EXPECT_EQ(Taken(store, Request("a", 1000, 1, 3)), (Numbers{1000, 1001, 1002}));
    // The start number only starts a new sequence.
    EXPECT_EQ(Taken(store, Request("a", 5, 1, 1)), (Numbers{1003}));
    EXPECT_EQ(Taken(store, Request("b", 10, 5, 2)), (Numbers{10, 15}));
  }
  FileSerialStore later(path);
  EXPECT_EQ(Taken(later, Request("b", 10, 5, 1)), (Numbers{20}));
  EXPECT_EQ(Taken(later, Request("a", 1, 1, 1)), (Numbers{1004}));
  EXPECT_EQ(dir.Read("state/deep/line.serial"),
            "# veldraskonit serial sequences: NAME NEXT (the next number to hand out)\na 1005\nb 25\n");
}

TEST(FileSerialStore, ATakeThatDoesNotFitLeavesTheSequenceAndBadStoresAreRefused) {
  test::TempDir dir;
  FileSerialStore store(dir / "s.serial");
  EXPECT_EQ(Taken(store, Request("a", 98, 1, 1, 99)), (Numbers{98}));
  const SerialTake over = store.Take(Request("a", 98, 1, 2, 99));
  EXPECT_EQ(over.outcome, TakeOutcome::TooLarge);
  EXPECT_NE(over.problem.find("sequence \"a\" is at 99"), std::string::npos) << over.problem;
  EXPECT_EQ(Taken(store, Request("a", 98, 1, 1, 99)), (Numbers{99}));

  // A file this program did not write never starts a sequence again.
  for (const char* text : {"a 12x\n", "a\n", "a 1\na 2\n", "../a 3\n"}) {
    SCOPED_TRACE(text);
    dir.Write("bad.serial", text);
    FileSerialStore bad(dir / "bad.serial");
    const SerialTake take = bad.Take(Request("a", 1, 1, 1));
    EXPECT_EQ(take.outcome, TakeOutcome::Failed);
    EXPECT_NE(take.problem.find("is no \"NAME NEXT\""), std::string::npos) << take.problem;
    EXPECT_EQ(dir.Read("bad.serial"), text);
  }
  dir.MakeDir("directory.serial");
  FileSerialStore directory(dir / "directory.serial");
  EXPECT_EQ(directory.Take(Request("a", 1, 1, 1)).outcome, TakeOutcome::Failed);
}

TEST(FileSerialStore, ProcessesTakingAtOnceNeverShareANumber) {
  test::TempDir dir;
  ExpectEveryNumberOnce(TakenByProcesses(dir / "line.serial", 8, 40), 320);
}

TEST(SerialSequence, NumbersFromANextNumberStopAtTheFormatAndTheSequenceLimit) {
  const NextNumbers n = NumbersFrom(7, Request("a", 0, 3, 3, 16));
  EXPECT_TRUE(n.fits);
  EXPECT_EQ(n.numbers, (Numbers{7, 10, 13}));
  EXPECT_EQ(n.next, 16u);
  EXPECT_TRUE(NumbersFrom(7, Request("a", 0, 3, 4, 16)).fits);
  EXPECT_FALSE(NumbersFrom(7, Request("a", 0, 3, 4, 15)).fits);
  EXPECT_FALSE(NumbersFrom(17, Request("a", 0, 1, 1, 16)).fits);
  EXPECT_FALSE(NumbersFrom(0, Request("a", 0, 0, 1, 16)).fits);
  const std::uint64_t top = 0x7FFFFFFFFFFFFFFF;
  EXPECT_FALSE(NumbersFrom(top, Request("a", 0, 1, 1, UINT64_MAX)).fits) << "the sequence could not move on";
  EXPECT_TRUE(NumbersFrom(top - 1, Request("a", 0, 1, 1, UINT64_MAX)).fits);
  EXPECT_FALSE(NumbersFrom(1, Request("a", 0, top, 2, UINT64_MAX)).fits);
}

TEST(PostgresSerialStore, AnUnreachableServerIsNamed) {
  test::TempDir dir;
  std::string problem;
  EXPECT_FALSE(OpenSerialStore("postgresql:///line?host=" + dir.path() + "nothing&user=u&password=secret", problem));
  EXPECT_NE(problem.find("the database server cannot be reached: database line on " + dir.path() + "nothing"),
            std::string::npos)
      << problem;
  EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
  EXPECT_FALSE(JobRecordTable::Open("postgresql:///line?host=" + dir.path() + "nothing", problem));
  EXPECT_NE(problem.find("cannot be reached"), std::string::npos) << problem;
}

TEST(PostgresSerialStore, TheSequenceIsARowThatOneUpdateMovesOn) {
  VK_REQUIRE_POSTGRES(server);
  std::string problem;
  auto store = OpenSerialStore(server.Uri(), problem);
  ASSERT_TRUE(store) << problem;
  EXPECT_EQ(Taken(*store, Request("line", 500, 2, 3)), (Numbers{500, 502, 504}));
  EXPECT_EQ(server.Query("SELECT name, next_number FROM veldraskonit_serial"), "line|506\n");
  // A take that does not fit is rolled back.
  EXPECT_EQ(store->Take(Request("line", 500, 2, 1, 505)).outcome, TakeOutcome::TooLarge);
  EXPECT_EQ(server.Query("SELECT next_number FROM veldraskonit_serial WHERE name = 'line'"), "506\n");
  // A second station opens the same table; the start number does not reset it.
  auto other = OpenSerialStore(server.Uri(), problem);
  ASSERT_TRUE(other) << problem;
  EXPECT_EQ(Taken(*other, Request("line", 1, 1, 1)), (Numbers{506}));
}

TEST(PostgresSerialStore, StationsTakingAtOnceNeverShareANumber) {
  VK_REQUIRE_POSTGRES(server);
  ExpectEveryNumberOnce(TakenByProcesses(server.Uri(), 8, 40), 320);
}

TEST(JobRecordTable, ARecordBecomesAJobRowAndARowPerChip) {
  VK_REQUIRE_POSTGRES(server);
  std::string problem;
  auto table = JobRecordTable::Open(server.Uri(), problem);
  ASSERT_TRUE(table) << problem;
  const std::string record =
      R"({"time":"2027-01-03T10:00:00Z","host":"station-4","command":"program","type":"27C256",)"
      R"("adapter":"gang","lot":"L-17","operator":"Ana","sockets":["1","2"],)"
      R"("file":{"path":"fw.bin","sha256":"ab12"},"serial":{"name":"line","format":"le:4","address":16},)"
      R"("result":"failed","exitCode":1,"socketResults":[)"
      R"({"socket":1,"passed":true,"message":"ok","detail":"","serial":41,"contentsSha256":"c1"},)"
      R"({"socket":2,"passed":false,"message":"bad","detail":"at 3","serial":42}],)"
      R"("durationSeconds":"1.250"})";
  ASSERT_TRUE(table->Append(record, problem)) << problem;
  EXPECT_EQ(server.Query("SELECT time, host, command, type, adapter, lot, operator, result, exit_code, file_path,"
                         " file_sha256, contents_sha256, duration_seconds, serial_name, record->>'lot'"
                         " FROM veldraskonit_job"),
            "2027-01-03 10:00:00+00|station-4|program|27C256|gang|L-17|Ana|failed|1|fw.bin|ab12||1.25|line|L-17\n");
  EXPECT_EQ(server.Query("SELECT socket, serial, passed, message, detail, contents_sha256 FROM veldraskonit_chip"
                         " ORDER BY socket"),
            "1|41|t|ok||c1\n2|42|f|bad|at 3|\n");
  EXPECT_FALSE(table->Append("{\"time\":\"not a time\"}", problem));
  EXPECT_EQ(server.Query("SELECT count(*) FROM veldraskonit_job"), "1\n");
}

}  // namespace
}  // namespace vk::production
