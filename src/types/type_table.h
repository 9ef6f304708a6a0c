#pragma once
// The readable table from which the default type files are built: one type a
// line, columns separated by "|":
//   name | maker | description | pulse ms | pulse limit | over-programming factor | VPP | VCC | kind
// VPP is "12.5V", "21V" or "25V", VCC "5V" or "6V"; the kind (one of the kind
// lists of the three type files) decides the file a type goes to. Blank lines
// and lines starting with "#" are skipped. Texts are UTF-8.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "settings/chip_type.h"

namespace vk {

struct TypeTableEntry {
  std::uint16_t typeFileNo = 0;
  ChipType record;  // the bytes behind each text are 0
};

struct TypeTable {
  std::vector<TypeTableEntry> entries;  // in table order
  std::string error;                    // "line N: ..." of the first bad line; empty when all were good
};

TypeTable ReadTypeTable(std::istream& in);

// The records of one type file, in table order.
std::vector<ChipType> RecordsOfFile(const TypeTable& table, std::uint16_t typeFileNo);

}  // namespace vk
