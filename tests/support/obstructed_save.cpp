#include "support/obstructed_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "support/child_process.h"

namespace vk::test {

namespace {

constexpr const char* kFiller = "filler";
constexpr std::size_t kFullFsSize = 256 * 1024;
// What the full file system still takes: less than any new contents the tests save.
constexpr off_t kFreeBytes = 8 * 1024;

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

// Fills the file system with a filler file, then gives kFreeBytes back.
bool FillUp(const std::string& dir) {
  const std::string path = dir + "/" + kFiller;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string chunk(4096, 'f');
  off_t size = 0;
  ssize_t n;
  while ((n = ::write(fd, chunk.data(), chunk.size())) > 0) size += n;
  bool ok = size > kFreeBytes && ::ftruncate(fd, size - kFreeBytes) == 0;
  return ::close(fd) == 0 && ok;
}

bool WriteText(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && ok;
}

// Without the right to mount, a user namespace of the child's own still lets
// it mount a tmpfs; it stays its own user and group inside.
bool OwnUserAndMountNamespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteText("/proc/self/setgroups", "deny") &&
         WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
         WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

// Gives up, for good, the capabilities that let a process write, search or
// change what the file modes forbid it.
bool DropPermissionOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const auto bit = ~(1u << (cap % 32));
    data[cap / 32].effective &= bit;
    data[cap / 32].permitted &= bit;
    data[cap / 32].inheritable &= bit;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Whether a new file can still be made in dir (then the obstacle does not hold).
bool DirectoryTakesFiles(const std::string& dir) {
  const std::string probe = dir + "/.probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Sets the obstacle up in the child; "" when done, else why it cannot be had.
std::string PutInTheWay(SaveObstacle obstacle, const std::string& dir, const std::string& file,
                        const std::string& oldBytes) {
  switch (obstacle) {
    case SaveObstacle::FullFileSystem: {
      if (::unshare(CLONE_NEWNS) != 0 && !OwnUserAndMountNamespace()) return "no mount namespace of its own";
      // The tmpfs must not show outside the child.
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts not private";
      const std::string options = "size=" + std::to_string(kFullFsSize);
      if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return "no tmpfs";
      // A current directory inside dir would still be the one under the mount.
      if (::chdir(dir.c_str()) != 0) return "cannot enter the tmpfs";
      if (!WriteFile(file, oldBytes) || !FillUp(dir)) return "cannot fill the tmpfs";
      return "";
    }
    case SaveObstacle::FileSizeLimit: {
      if (!WriteFile(file, oldBytes)) return "cannot write the old file";
      // Writing beyond the limit then fails with EFBIG instead of ending the process.
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = oldBytes.size() + kFreeBytes;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no file-size limit";
      return "";
    }
    case SaveObstacle::ReadOnlyDirectory: {
      // The file too: a writable file in a read-only directory is written in place.
      if (!WriteFile(file, oldBytes)) return "cannot write the old file";
      if (::chmod(file.c_str(), 0444) != 0 || ::chmod(dir.c_str(), 0555) != 0)
        return "cannot take the write permission away";
      // Root writes into any directory through its capabilities. The child keeps
      // its user (so it still reaches the directory wherever it lies) and gives
      // them up; then the mode holds for it as for anyone.
      if (!DropPermissionOverrides()) return "cannot give up the capabilities that override file modes";
      if (DirectoryTakesFiles(dir)) return "the directory still takes new files";
      return "";
    }
  }
  return "unknown obstacle";
}

void PutField(std::string& out, const std::string& field) { out += std::to_string(field.size()) + ":" + field; }

std::string TakeField(const std::string& in, std::size_t& at) {
  const std::size_t colon = in.find(':', at);
  if (colon == std::string::npos) return {};
  const std::size_t length = std::stoul(in.substr(at, colon - at));
  at = colon + 1 + length;
  return in.substr(colon + 1, length);
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

const char* Describe(SaveObstacle obstacle) {
  switch (obstacle) {
    case SaveObstacle::FullFileSystem: return "full file system";
    case SaveObstacle::FileSizeLimit: return "file-size limit";
    case SaveObstacle::ReadOnlyDirectory: return "read-only directory and file";
  }
  return "?";
}

ObstructedSave RunObstructedSave(SaveObstacle obstacle, const std::string& dir, const std::string& fileName,
                                 const std::string& oldBytes, const std::function<std::string()>& save) {
  // Without its trailing "/" the mount lands on the directory itself.
  std::string trimmed = dir;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  ChildOutcome outcome = RunInChild([&](int fd) {
    std::string message;
    const std::string skipped = PutInTheWay(obstacle, trimmed, trimmed + "/" + fileName, oldBytes);
    PutField(message, skipped);
    if (skipped.empty()) {
      PutField(message, save());
      std::ifstream in(trimmed + "/" + fileName, std::ios::binary);
      PutField(message, std::string(std::istreambuf_iterator<char>(in), {}));
      std::string names;
      for (const auto& entry : std::filesystem::directory_iterator(trimmed)) {
        const std::string name = entry.path().filename().string();
        if (name != kFiller) names += name + "\n";
      }
      PutField(message, names);
    }
    WriteAll(fd, message);
    return 0;
  });
  ObstructedSave result;
  if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0) {
    result.report = "the child " + DescribeStatus(outcome.status);
    return result;
  }
  std::size_t at = 0;
  result.skipped = TakeField(outcome.output, at);
  if (!result.skipped.empty()) return result;
  result.report = TakeField(outcome.output, at);
  result.fileAfter = TakeField(outcome.output, at);
  std::istringstream names(TakeField(outcome.output, at));
  for (std::string name; std::getline(names, name);) result.entries.push_back(name);
  std::sort(result.entries.begin(), result.entries.end());
  return result;
}

bool ObstacleTally::Ran(SaveObstacle obstacle, const ObstructedSave& result) {
  if (result.skipped.empty()) {
    ++ran_;
    return true;
  }
  if (obstacle == SaveObstacle::ReadOnlyDirectory) ADD_FAILURE() << "the read-only directory: " << result.skipped;
  skipped_ += std::string(Describe(obstacle)) + ": " + result.skipped + "; ";
  std::cout << "[ skipped  ] " << Describe(obstacle) << ": " << result.skipped << "\n";
  return false;
}

}  // namespace vk::test
