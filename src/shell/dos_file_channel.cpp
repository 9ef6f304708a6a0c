#include "shell/dos_file_channel.h"

#include "platform/path_expansion.h"

namespace vk {

void DosFileChannel::Create(const std::string& name) {
  Close();
  // Like DOS, a directory (or a device here) cannot be created over.
  error_ = !newFile_.Open(platform::FileSystemName(name));
  writing_ = !error_;
}

void DosFileChannel::OpenRead(const std::string& name) {
  Close();
  reading_ = readFile_.Open(platform::FileSystemName(name));
  error_ = !reading_;
}

void DosFileChannel::ReadBlock(std::uint8_t* buffer, std::size_t count) {
  if (error_) return;
  while (count > 0) {
    const ssize_t n = readFile_.ReadSome(buffer, count);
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
  if (reading_) {
    readFile_.Close();
    reading_ = false;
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
