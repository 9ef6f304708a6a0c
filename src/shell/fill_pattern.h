#pragma once
// The byte pattern of the fill dialog's data text. "#" and then text: the
// characters themselves (CP437 codes). Otherwise hexadecimal bytes of one or
// two digits, taken two characters at a time, each group followed by at most
// one blank: "AA BB" and "AABB" are AA BB, "ABC" is AB 0C, while "A B" and
// "AA  BB" are errors.
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

struct FillPattern {
  std::vector<std::uint8_t> bytes;
  bool error = false;  // a group that is no hex number; bytes are then not to be used
};

FillPattern ParseFillPattern(const std::string& data);

}  // namespace vk
