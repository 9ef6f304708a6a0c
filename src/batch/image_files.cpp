#include "batch/image_files.h"

#include "files/binary_image.h"
#include "files/intel_hex_image.h"
#include "files/srecord_image.h"

namespace vk::batch {

FileFormat ResolveFormat(const std::string& path, FileFormat given) {
  return given == FileFormat::ByExtension ? FormatOfName(path) : given;
}

bool LoadImage(const std::string& path, FileFormat format, std::uint32_t binaryAt, std::string& error) {
  ImageExtent extent;
  std::uint32_t last = 0;
  switch (format) {
    case FileFormat::Binary: return LoadBinaryImage(path, binaryAt, last, error);
    case FileFormat::IntelHex: return LoadIntelHexImage(path, extent, error);
    case FileFormat::SRecord: return LoadSRecordImage(path, extent, error);
    case FileFormat::Jedec:
    case FileFormat::ByExtension: break;
  }
  error = path + ": not an EPROM image format";
  return false;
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
