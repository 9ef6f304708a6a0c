#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk::platform {

int OpenRegularFileForReading(const std::string& fsName) {
  // Non-blocking only for the open itself: a pipe without a writer would wait.
  const int fd = ::open(fsName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace vk::platform
