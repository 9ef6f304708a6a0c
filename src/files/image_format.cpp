#include "files/image_format.h"

#include "platform/text_helpers.h"

namespace vk {

FileFormat FormatOfName(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileFormat::ByExtension;
  const std::string ext = platform::ToLower(path.substr(dot + 1));
  if (ext == "bin" || ext == "rom" || ext == "img") return FileFormat::Binary;
  if (ext == "hex" || ext == "ihx" || ext == "ihex") return FileFormat::IntelHex;
  if (ext == "srec" || ext == "s19" || ext == "s28" || ext == "s37" || ext == "mot") return FileFormat::SRecord;
  if (ext == "jed") return FileFormat::Jedec;
  return FileFormat::ByExtension;
}

int SRecordAddressBytesOfName(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return 0;
  const std::string ext = platform::ToLower(path.substr(dot + 1));
  return ext == "s19" ? 2 : ext == "s28" ? 3 : ext == "s37" ? 4 : 0;
}

}  // namespace vk
