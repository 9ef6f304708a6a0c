/*
 * Sets up what a save can meet under the name "out" and reads back what the test directory holds.
 * A case's make function has to run first, and its other fields hold only once it has returned "".
 * The inspecting functions read the disk afresh on each call, so their results from before and
 * after a save can be compared.
 */
#include "support/save_targets.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace vk::test {

namespace {

using platform::SaveTargetKind;

// The target is stored as given and need not exist yet; a relative one is resolved from the link's
// own directory, not from dir.
std::string Link(const TempDir& dir, const std::string& to, const std::string& name) {
  return ::symlink(to.c_str(), (dir / name).c_str()) == 0 ? "" : "symlink failed";
}

}  // namespace

const std::vector<SaveTargetCase>& SaveTargetCases() {
  static const std::vector<SaveTargetCase> cases = {
      {"absent", [](const TempDir&) { return std::string(); }, SaveTargetKind::Absent, "out", 'f'},
      {"ordinary file",
       [](const TempDir& dir) {
         dir.Write("out", "old contents");
         // 0640 differs from the 0644 a new file gets under the common umask 022, so ModeOf can
         // show a mode lost in a save.
         return ::chmod((dir / "out").c_str(), 0640) == 0 ? std::string() : "chmod failed";
       },
       SaveTargetKind::Ordinary, "out", 'f'},
      {"link to an ordinary file",
       [](const TempDir& dir) {
         dir.MakeDir("real");
         dir.Write("real/image.bin", "old");
         return Link(dir, "real/image.bin", "out");
       },
       SaveTargetKind::Ordinary, "real/image.bin", 'l'},
      {"dangling link", [](const TempDir& dir) { return Link(dir, "made.bin", "out"); }, SaveTargetKind::Absent,
       "made.bin", 'l'},
      {"chain of links ending in nothing",
       [](const TempDir& dir) {
         dir.MakeDir("a");
         // "out" leads to a/second and that to end.bin beside it, so the final name is a/end.bin,
         // not end.bin.
         const std::string first = Link(dir, "a/second", "out");
         return first.empty() ? Link(dir, "end.bin", "a/second") : first;  // relative to a/
       },
       SaveTargetKind::Absent, "a/end.bin", 'l'},
      {"chain of links to a file",
       [](const TempDir& dir) {
         dir.Write("end.bin", "old");
         // The first link holds an absolute path and the second a relative one, so the chain needs
         // both ways of resolving.
         const std::string first = Link(dir, dir / "middle", "out");
         return first.empty() ? Link(dir, "end.bin", "middle") : first;
       },
       SaveTargetKind::Ordinary, "end.bin", 'l'},
      {"loop of links",
       [](const TempDir& dir) {
         const std::string first = Link(dir, "back", "out");
         return first.empty() ? Link(dir, "out", "back") : first;
       },
       SaveTargetKind::Unusable, "", 'l'},
      {"directory", [](const TempDir& dir) { return dir.MakeDir("out").empty() ? "mkdir failed" : std::string(); },
       SaveTargetKind::Directory, "", 'd'},
      {"FIFO without a reader",
       [](const TempDir& dir) { return ::mkfifo((dir / "out").c_str(), 0600) == 0 ? std::string() : "mkfifo failed"; },
       SaveTargetKind::Stream, "", 'p'},
      {"character device",
       [](const TempDir& dir) {
         return ::mknod((dir / "out").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? std::string() : "mknod needs root";
       },
       SaveTargetKind::Stream, "", 'c'},
  };
  return cases;
}

char EntryType(const std::string& path) {
  struct stat st {};
  // lstat stops at the link itself, so a dangling link gives 'l'; any failure of the call gives
  // '-'.
  if (::lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISREG(st.st_mode)) return 'f';
  if (S_ISDIR(st.st_mode)) return 'd';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISCHR(st.st_mode)) return 'c';
  return '?';
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type but keeps the set-ID and sticky bits beside the nine rwx bits.
  return st.st_mode & 07777;
}

std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  // path() ends in "/", so parent_path() only takes off that slash: "/tmp/vk-test-ab/" gives
  // "/tmp/vk-test-ab".
  const std::filesystem::path base = std::filesystem::path(dir.path()).parent_path();
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(base, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    names.push_back(it->path().lexically_relative(base).string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vk::test
