/*
 * Sends a finished block of bytes to a name, choosing the way by what ResolveSaveTarget finds
 * there. Files go through ReplacingFile, while streams are opened by OpenStreamForWriting and
 * filled by WriteAll. Errors travel in errno between these steps, and WriteWholeOutput turns them
 * into its return value.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/replacing_file.h"
#include "platform/save_target.h"

namespace vk::platform {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the caller to report.
      if (n == 0) errno = EIO;
      return false;
    }
    // After a short write of 60 bytes out of 100, the next round sends the remaining 40.
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int OpenStreamForWriting(const std::string& fsName) {
  const int fd = ::open(fsName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  // Whatever came under the name meanwhile: only a stream is written into.
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (S_ISREG(st.st_mode)) {
    // Writing into an ordinary file here would overwrite it in place, without the protection of
    // the rename.
    error = EEXIST;
  } else if (::fcntl(fd, F_SETFL, 0) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  ::close(fd);
  // Set again after close, which may have changed it.
  errno = error;
  return -1;
}

int WriteWholeOutput(const std::string& fsName, std::string_view bytes) {
  const SaveTarget target = ResolveSaveTarget(fsName);
  switch (target.kind) {
    case SaveTargetKind::Absent:
    case SaveTargetKind::Ordinary: {
      ReplacingFile file;
      // The new content takes the name only at Commit, which is not reached when Open or Write
      // fails.
      if (file.Open(fsName) && file.Write(bytes.data(), bytes.size()) && file.Commit()) return 0;
      return errno != 0 ? errno : EIO;
    }
    case SaveTargetKind::Stream: {
      const int fd = OpenStreamForWriting(fsName);
      if (fd < 0) return errno;
      const bool written = WriteAll(fd, bytes.data(), bytes.size());
      // Kept before close can overwrite it; a failed write is reported ahead of a failed close.
      const int error = written ? 0 : errno;
      const bool closed = ::close(fd) == 0;
      // A failed close counts as a failure too, since a device may report a delayed write error
      // only then.
      return written ? (closed ? 0 : errno) : error;
    }
    case SaveTargetKind::Directory: return EISDIR;
    case SaveTargetKind::Unusable: break;
  }
  return target.error != 0 ? target.error : EINVAL;
}

}  // namespace vk::platform
