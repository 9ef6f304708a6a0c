/*
 * Settles an input's format in steps: the given one, then the name's, then the content's. Looking
 * at content must not cost the later reader any bytes, so standard input is read whole and
 * replaced by a memory file, while a named file is opened here just for its head.
 */
#include "batch/format_sniffing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/image_files.h"
#include "files/binary_image.h"
#include "platform/input_file.h"

namespace vk::batch {

namespace {

// Enough of a file to tell its format.
constexpr std::size_t kHead = 4096;

bool IsText(std::string_view head) {
  for (const char ch : head) {
    const auto c = static_cast<unsigned char>(ch);
    // ETX ends a JEDEC file's fields, before its transmission checksum.
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x03) return false;
  }
  return true;
}

// Replaces standard input by a memory file holding bytes, read from its start.
bool PutBackStandardInput(const std::string& bytes, std::string& error) {
  const int fd = ::memfd_create("veldraskonit-standard-input", MFD_CLOEXEC);
  bool ok = fd >= 0;
  // A write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
  // input skips it and gives an empty memory file.
  for (std::size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    ok = n > 0;
    if (ok) at += static_cast<std::size_t>(n);
  }
  // Writing left the offset at the end; without the seek the next reader would see no data. The
  // descriptor dup2 makes does not inherit close-on-exec and outlives the close below.
  ok = ok && ::lseek(fd, 0, SEEK_SET) == 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
  if (!ok) error = std::string("standard input cannot be kept (") + std::strerror(errno) + ")";
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace

FileFormat SniffFormat(std::string_view head) {
  if (!head.empty() && head[0] == '\x02') return FileFormat::Jedec;
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos) {
    if (head[first] == ':') return FileFormat::IntelHex;
    // The digit is required, so text that merely starts with an S can still be taken for JEDEC
    // below.
    if (head[first] == 'S' && first + 1 < head.size() && head[first + 1] >= '0' && head[first + 1] <= '9')
      return FileFormat::SRecord;
  }
  // Tried last, because a star proves little: a control byte in the head rules JEDEC out, so
  // binary data holding 0x2A stays binary. An empty head also ends as Binary.
  if (IsText(head) && head.find('*') != std::string_view::npos) return FileFormat::Jedec;
  return FileFormat::Binary;
}

bool InputFormat(const std::string& path, FileFormat given, FileFormat& format, std::string& error) {
  format = given != FileFormat::ByExtension ? given : FormatOfName(path);
  if (format != FileFormat::ByExtension) return true;
  std::string head;
  if (path == kStandardStream) {
    platform::InputFile in;
    in.UseStandardInput();
    if (!in.ReadAll(kLargestImageFile, head)) {
      error = in.problem() == platform::InputProblem::TooLarge
                  ? "standard input holds more than " + std::to_string(kLargestImageFile >> 20) + " MB"
                  : "standard input cannot be read (" + platform::DescribeInputProblem(in.problem(), in.error()) + ")";
      return false;
    }
    if (!PutBackStandardInput(head, error)) return false;
  } else {
    platform::InputFile in;
    if (!in.Open(path, true)) {
      error = path + ": cannot be opened (" + platform::DescribeInputProblem(in.problem(), in.error()) + ")";
      return false;
    }
    // Reading from a pipe or device here would take bytes that the later open could not get back.
    if (!in.ordinary()) {
      error = "cannot tell the format of \"" + path + "\" from its name, and it is not an ordinary file; use --format";
      return false;
    }
    head.resize(kHead);
    const ssize_t n = in.ReadSome(head.data(), head.size());
    head.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  format = SniffFormat(head);
  return true;
}

}  // namespace vk::batch
