#pragma once
// What a file name's extension says about the format of an image, as both
// front ends decide it.
#include <string>

namespace vk {

enum class FileFormat { ByExtension, Binary, IntelHex, SRecord, Jedec };

// .bin .rom .img binary, .hex .ihx .ihex Intel HEX, .srec .s19 .s28 .s37 .mot
// S-records, .jed JEDEC, in any letter case; ByExtension for any other name
// (the batch program then looks at the content, the console takes it as a
// binary image).
FileFormat FormatOfName(const std::string& path);

// The data records' address bytes a name asks for: 2 for .s19 (S1), 3 for
// .s28 (S2), 4 for .s37 (S3); 0 for any other name (the smallest form).
int SRecordAddressBytesOfName(const std::string& path);

}  // namespace vk
