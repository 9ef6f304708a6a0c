/*
 * Builds a table of awkward inputs, each made by a function that returns an empty string or the
 * reason it failed. ReadAsNobody runs a reader in a forked child, so giving up root there leaves
 * the test process as it was.
 */
#include "support/load_sources.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/child_process.h"

namespace vk::test {

const std::vector<LoadSourceCase>& LoadSourceCases() {
  static const std::vector<LoadSourceCase> cases = {
      {"directory",
       [](const TempDir& dir, const std::string& name) {
         return dir.MakeDir(name).empty() ? std::string("mkdir failed") : std::string();
       },
       false},
      {"FIFO without a writer",
       [](const TempDir& dir, const std::string& name) {
         return ::mkfifo((dir / name).c_str(), 0600) == 0 ? std::string() : "mkfifo failed";
       },
       false},
      {"link to /dev/zero",
       [](const TempDir& dir, const std::string& name) {
         return ::symlink("/dev/zero", (dir / name).c_str()) == 0 ? std::string() : "symlink failed";
       },
       false},
      {"sparse file of 6 GB",
       [](const TempDir& dir, const std::string& name) {
         dir.Write(name, "");
         // Extends the empty file to 6 * 2^30 = 6442450944 bytes without writing data; the LL
         // keeps the shift from overflowing int.
         return ::truncate((dir / name).c_str(), 6LL << 30) == 0 ? std::string() : "truncate failed";
       },
       false},
      {"one line without end",
       [](const TempDir& dir, const std::string& name) {
         std::ofstream out(dir / name, std::ios::binary);
         const std::string block(1 << 20, 'A');
         out << ":";
         // Eight blocks of 1 MiB follow the colon, 8388609 bytes in all without a newline.
         for (std::size_t n = 0; n < kEndlessLineBytes; n += block.size()) out << block;
         return out.flush() ? std::string() : "write failed";
       },
       false},
      {"empty file", [](const TempDir& dir, const std::string& name) { return dir.Write(name, ""), std::string(); },
       false},
      {"unreadable file",
       [](const TempDir& dir, const std::string& name) {
         dir.Write(name, ":00000001FF\n");
         return ::chmod((dir / name).c_str(), 0) == 0 ? std::string() : "chmod failed";
       },
       true},
  };
  return cases;
}

int ReadAsNobody(const std::function<int()>& body) {
  const ChildOutcome outcome = RunInChild([&](int) {
    constexpr uid_t kNobody = 65534;
    // The user goes last: once root is given up, the process may no longer change its groups. A
    // test not run as root skips all this and keeps its own user.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0))
      return 255;
    return body();
  });
  // 255 is reserved for the failed switch, so a body returning it also yields -1.
  if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) == 255) return -1;
  return WEXITSTATUS(outcome.status);
}

}  // namespace vk::test
