#include "platform/save_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vk::platform {

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ReadLink(const std::string& link, std::string& text) {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return false;
  text.assign(buffer.data(), static_cast<std::size_t>(n));
  return true;
}

// The name the last link of a dangling chain points to: the file a save
// creates, so that the links keep leading to it.
SaveTarget DanglingTarget(const std::string& fsName) {
  SaveTarget target;
  target.path = fsName;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(target.path.c_str(), &st) != 0) {
      target.error = errno;
      target.kind = errno == ENOENT ? SaveTargetKind::Absent : SaveTargetKind::Unusable;
      return target;
    }
    std::string next;
    if (!S_ISLNK(st.st_mode) || !ReadLink(target.path, next)) {
      // Something appeared meanwhile, or the link cannot be read: leave it be.
      target.error = EAGAIN;
      target.kind = SaveTargetKind::Unusable;
      return target;
    }
    target.path = next.front() == '/' ? next : DirectoryOf(target.path) + next;
  }
  target.error = ELOOP;
  target.kind = SaveTargetKind::Unusable;
  return target;
}

}  // namespace

SaveTarget ResolveSaveTarget(const std::string& fsName) {
  SaveTarget target;
  target.path = fsName;
  // stat follows every link, /proc's links to pipes and terminals included.
  struct stat st {};
  if (::stat(fsName.c_str(), &st) != 0) {
    if (errno == ENOENT) return DanglingTarget(fsName);
    target.error = errno;
    target.kind = SaveTargetKind::Unusable;
    return target;
  }
  if (S_ISDIR(st.st_mode)) {
    target.kind = SaveTargetKind::Directory;
  } else if (!S_ISREG(st.st_mode)) {
    target.kind = SaveTargetKind::Stream;  // opened under its own name, which leads to it
  } else {
    target.kind = SaveTargetKind::Ordinary;
    // The file itself is replaced, in its own directory; the links stay.
    std::unique_ptr<char, void (*)(void*)> resolved(::realpath(fsName.c_str(), nullptr), ::free);
    if (resolved) target.path = resolved.get();
  }
  return target;
}

bool HoldsReplaceable(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

void TakeReplacedMode(int fd, const std::string& path) {
  struct stat st {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
}

}  // namespace vk::platform
