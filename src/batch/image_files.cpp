#include "batch/image_files.h"

#include "files/binary_image.h"
#include "files/intel_hex_image.h"
#include "files/placed_data.h"
#include "files/srecord_image.h"
#include "files/text_file_reader.h"
#include "platform/input_file.h"
#include "platform/path_expansion.h"
#include "settings/programmer_settings.h"

namespace vk::batch {

FileFormat ResolveFormat(const std::string& path, FileFormat given) {
  return given == FileFormat::ByExtension ? FormatOfName(path) : given;
}

bool LoadImage(const std::string& path, FileFormat format, std::uint32_t binaryAt, std::string& error) {
  const bool standardInput = path == kStandardStream;
  const std::string shown = standardInput ? "standard input" : platform::FileSystemName(path);
  const auto bufferEnd = static_cast<std::uint32_t>(settings.bufferEnd);
  ImageRead read;
  switch (format) {
    case FileFormat::Binary: {
      platform::InputFile file;
      if (standardInput) {
        file.UseStandardInput();
      } else if (!file.Open(shown, true)) {
        error = shown + ": " + platform::DescribeInputProblem(file.problem(), file.error());
        return false;
      }
      read = ReadBinaryImage(file, binaryAt, bufferEnd);
      break;
    }
    case FileFormat::IntelHex:
    case FileFormat::SRecord: {
      const bool hex = format == FileFormat::IntelHex;
      TextFileReader file;
      if (!file.Open(path, hex ? IntelHexImageLimits() : SRecordImageLimits())) {
        error = shown + ": cannot be opened (" +
                platform::DescribeInputProblem(file.input().problem(), file.input().error()) + ")";
        return false;
      }
      read = hex ? ReadIntelHexImage(file, bufferEnd) : ReadSRecordImage(file, bufferEnd);
      break;
    }
    case FileFormat::Jedec:
    case FileFormat::ByExtension: error = path + ": not an EPROM image format"; return false;
  }
  // A file that placed nothing is no image: programming or verifying against
  // the erased buffer would pass for a job that was done.
  if (read.faulty || read.data.empty()) {
    error = read.diagnostics.empty() ? shown + ": the file holds no data"
                                     : DiagnosticMessage(shown, read.diagnostics.front());
    return false;
  }
  CopyIntoDataBuffer(read.data);
  return true;
}

bool SaveImage(const std::string& path, FileFormat format, std::uint32_t first, std::uint32_t last,
               std::string& error) {
  switch (format) {
    case FileFormat::Binary: return SaveBinaryImage(path, first, last, error);
    case FileFormat::IntelHex: return SaveIntelHexImage(path, first, last, error);
    case FileFormat::SRecord: return SaveSRecordImage(path, first, last, SRecordAddressBytesOfName(path), error);
    case FileFormat::Jedec:
    case FileFormat::ByExtension: break;
  }
  error = path + ": not an EPROM image format";
  return false;
}

}  // namespace vk::batch
