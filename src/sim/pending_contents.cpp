#include "sim/pending_contents.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace vk::sim {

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
  path_ = path;
  temp_ = path + ".pending";
  fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) return false;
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
  const bool ok =
      ::msync(map_, size_, MS_SYNC) == 0 && ::fsync(fd_) == 0 && std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  Release();
  return ok;
}

void PendingContents::CommitFromSignal() const {
  if (active()) ::rename(temp_.c_str(), path_.c_str());
}

}  // namespace vk::sim
