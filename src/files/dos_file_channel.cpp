#include "files/dos_file_channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path_expansion.h"
#include "platform/regular_file.h"

namespace vk {

DosFileChannel::~DosFileChannel() {
  if (readFd_ >= 0) ::close(readFd_);
}

void DosFileChannel::Create(const std::string& name) {
  Close();
  const std::string fsName = platform::FileSystemName(name);
  struct stat st;
  // Like DOS, a directory cannot be created over.
  if (::stat(fsName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error_ = true;
    return;
  }
  error_ = !newFile_.Open(fsName);
  writing_ = !error_;
}

void DosFileChannel::OpenRead(const std::string& name) {
  Close();
  readFd_ = platform::OpenRegularFileForReading(platform::FileSystemName(name));
  error_ = readFd_ < 0;
}

void DosFileChannel::ReadBlock(std::uint8_t* buffer, std::size_t count) {
  if (error_) return;
  while (count > 0) {
    const ssize_t n = ::read(readFd_, buffer, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = true;
      return;
    }
    if (n == 0) return;  // a file that shrank: what was not there stays as it was
    buffer += n;
    count -= static_cast<std::size_t>(n);
  }
}

void DosFileChannel::WriteBlock(const std::uint8_t* buffer, std::size_t count) {
  if (error_) return;
  error_ = !newFile_.Write(buffer, count);
}

void DosFileChannel::Close() {
  if (readFd_ >= 0) {
    error_ = ::close(readFd_) != 0;
    readFd_ = -1;
  }
  if (writing_) {
    // A failed transfer must not replace the old file.
    if (error_) {
      newFile_.Abandon();
    } else {
      error_ = !newFile_.Commit();
    }
    writing_ = false;
  }
}

}  // namespace vk
