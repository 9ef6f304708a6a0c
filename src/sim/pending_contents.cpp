#include "sim/pending_contents.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/save_target.h"

namespace vk::sim {

namespace {

// The temporary file, made new. A leftover of a run that ended before its
// rename is an ordinary file and is replaced; anything else under the name
// (a FIFO, a device, a directory, a link) is neither opened nor removed.
int CreateTemp(const std::string& name) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC;
  const int fd = ::open(name.c_str(), kFlags, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  if (!platform::HoldsReplaceable(name) || ::unlink(name.c_str()) != 0) return -1;
  return ::open(name.c_str(), kFlags, 0644);
}

}  // namespace

PendingContents::~PendingContents() {
  if (active()) ::unlink(temp_.c_str());
  Release();
}

PendingContents::PendingContents(PendingContents&& other) noexcept
    : path_(std::move(other.path_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      map_(std::exchange(other.map_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

void PendingContents::Release() {
  if (map_) ::munmap(map_, size_);
  if (fd_ >= 0) ::close(fd_);
  map_ = nullptr;
  fd_ = -1;
}

bool PendingContents::Begin(const std::string& path, const std::string& image) {
  if (active() || image.empty()) return false;
  // A link leads to the file that is replaced; the link itself stays.
  const platform::SaveTarget target = platform::ResolveSaveTarget(path);
  if (!platform::Replaceable(target.kind)) return false;
  path_ = target.path;
  temp_ = path_ + ".pending";
  fd_ = CreateTemp(temp_);
  if (fd_ < 0) return false;
  platform::TakeReplacedMode(fd_, path_);
  size_ = image.size();
  void* map = MAP_FAILED;
  if (::posix_fallocate(fd_, 0, static_cast<off_t>(size_)) == 0)
    map = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) {
    ::unlink(temp_.c_str());
    Release();
    return false;
  }
  map_ = static_cast<char*>(map);
  Refresh(image);
  return true;
}

void PendingContents::Refresh(const std::string& image) { std::memcpy(map_, image.data(), size_); }

bool PendingContents::Commit() {
  if (!active()) return false;
  const bool ok = ::msync(map_, size_, MS_SYNC) == 0 && ::fsync(fd_) == 0 && platform::HoldsReplaceable(path_) &&
                  std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  Release();
  return ok;
}

void PendingContents::CommitFromSignal() const {
  if (active() && platform::HoldsReplaceable(path_)) ::rename(temp_.c_str(), path_.c_str());
}

}  // namespace vk::sim
