#include "batch/image_files.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "batch/batch_main.h"
#include "batch/job_result.h"
#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "files/binary_image.h"
#include "files/intel_hex_image.h"
#include "files/placed_data.h"
#include "files/srecord_image.h"
#include "files/text_file_reader.h"
#include "platform/exit_guard.h"
#include "platform/input_file.h"

namespace vk::batch {

FileFormat ResolveFormat(const std::string& path, FileFormat given) {
  return given == FileFormat::ByExtension ? FormatOfName(path) : given;
}

ImageLoad LoadImage(DataBuffer& buffer, const std::string& path, FileFormat format, std::uint32_t binaryAt,
                    const ImageRange& range) {
  const bool standardInput = path == kStandardStream;
  const std::string shown = standardInput ? "standard input" : path;
  const auto bufferEnd = static_cast<std::uint32_t>(buffer.LastAddress());
  // What may be left out may also lie beyond the buffer.
  RecordRules rules;
  rules.bufferEnd = bufferEnd;
  rules.countBeyond = range.allowMismatch;
  rules.allowOverlap = range.allowOverlap;
  ImageRead read;
  switch (format) {
    case FileFormat::Binary: {
      platform::InputFile file;
      if (standardInput) {
        file.UseStandardInput();
      } else if (!file.Open(shown, true)) {
        return {kExitCardOrFile, shown + ": " + platform::DescribeInputProblem(file.problem(), file.error())};
      }
      // One larger than the buffer from binaryAt on is refused unread, allowed
      // or not; one that fits it is measured against the range below.
      read = ReadBinaryImage(file, binaryAt, bufferEnd);
      break;
    }
    case FileFormat::IntelHex:
    case FileFormat::SRecord: {
      const bool hex = format == FileFormat::IntelHex;
      TextFileReader file;
      TextLimits limits = hex ? IntelHexImageLimits() : SRecordImageLimits();
      limits.acceptStreams = true;
      if (!file.Open(path, limits))
        return {kExitCardOrFile, shown + ": cannot be opened (" +
                                     platform::DescribeInputProblem(file.input().problem(), file.input().error()) +
                                     ")"};
      read = hex ? ReadIntelHexImage(file, rules) : ReadSRecordImage(file, rules);
      break;
    }
    case FileFormat::Jedec:
    case FileFormat::ByExtension: return {kExitCardOrFile, path + ": not an EPROM image format"};
  }
  // A file that placed nothing is no image: programming or verifying against
  // the erased buffer would pass for a job that was done.
  if (read.faulty || (read.data.empty() && read.beyond == 0)) {
    // An interrupt while a FIFO's writer was awaited, or while it wrote.
    if (platform::ExitRequestSignal()) return {kExitInterrupted, shown + ": the read was interrupted"};
    if (read.diagnostics.empty()) return {kExitCardOrFile, shown + ": the file holds no data"};
    const FileDiagnostic& d = read.diagnostics.front();
    // Data beyond the buffer is data outside the range.
    if (d.fault == FileFault::BeyondBuffer) return {kExitUsage, DiagnosticMessage(shown, d)};
    if (d.fault == FileFault::Overlap)
      return {kExitCardOrFile, DiagnosticMessage(shown, d) + " (--allow-overlap lets the later record win)"};
    return {kExitCardOrFile, DiagnosticMessage(shown, d)};
  }
  const std::string rangeText = "the range " + HexNumber(range.first) + "-" + HexNumber(range.last) + " of the buffer";
  PlacedData inside;
  std::optional<std::uint32_t> firstOutside;
  std::uint64_t outside = read.beyond;
  read.data.ForEachRun([&](std::uint32_t address, std::span<const std::uint8_t> bytes) {
    // The part of the run within the range, [from, to), kept whole.
    const std::uint64_t begin = address;
    const std::uint64_t from = std::max<std::uint64_t>(begin, range.first);
    const std::uint64_t to = std::min<std::uint64_t>(begin + bytes.size(), std::uint64_t{range.last} + 1);
    const std::uint64_t kept = from < to ? to - from : 0;
    if (kept > 0) inside.PutBytes(static_cast<std::uint32_t>(from), bytes.subspan(from - begin, kept));
    if (kept == bytes.size()) return;
    if (!firstOutside)
      firstOutside =
          static_cast<std::uint32_t>(begin < range.first ? begin : std::max<std::uint64_t>(begin, range.last + 1ull));
    outside += bytes.size() - kept;
  });
  if (outside > 0 && !range.allowMismatch) {
    if (format == FileFormat::Binary)
      return {kExitUsage, shown + ": the image holds " + std::to_string(read.data.size()) + " bytes, more than the " +
                              std::to_string(std::uint64_t{range.last} - range.first + 1) + " bytes of " + rangeText +
                              " (--allow-size-mismatch leaves the rest out)"};
    return {kExitUsage, shown + ": data at " + HexNumber(*firstOutside) + " lies outside " + rangeText +
                            " (--allow-size-mismatch leaves it out)"};
  }
  if (inside.empty()) return {kExitUsage, shown + ": no data of the image lies within " + rangeText};
  inside.ForEachRun(std::bind_front(PutBufferBytes, std::ref(buffer)));
  return {kExitPassed, "", outside};
}

bool SaveImage(const DataBuffer& buffer, const std::string& path, FileFormat format, std::uint32_t first,
               std::uint32_t last, std::string& error) {
  const std::vector<std::uint8_t> bytes = BufferBytes(buffer, first, last);
  switch (format) {
    case FileFormat::Binary: return SaveBinaryImage(path, first, bytes, error);
    case FileFormat::IntelHex: return SaveIntelHexImage(path, first, bytes, error);
    case FileFormat::SRecord: return SaveSRecordImage(path, first, bytes, SRecordAddressBytesOfName(path), error);
    case FileFormat::Jedec:
    case FileFormat::ByExtension: break;
  }
  error = path + ": not an EPROM image format";
  return false;
}

}  // namespace vk::batch
