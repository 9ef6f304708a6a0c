#pragma once
// The chip types of the type files, read without the type list: for `types`
// and `info`, which need no card. The files are the ones the console loads
// (the start directory's first, then the shipped defaults).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/chip_type.h"

namespace vk::batch {

struct CatalogEntry {
  std::uint16_t typeFileNo = 0;
  int position = 0;  // 1 .. in its file
  std::string file;  // the type file's absolute path
  ChipType record;
};

struct TypeCatalog {
  std::vector<CatalogEntry> entries;  // in family order, then file order
  std::string problem;                // a type file that exists but cannot be read; empty when none
};

// The type files of an adapter word (standard, gang, 16bit, gal; empty for
// every family), each file once; none for an unknown word.
std::vector<std::uint16_t> FamiliesOfAdapter(const std::string& adapter);

TypeCatalog ReadTypeCatalog(const std::vector<std::uint16_t>& typeFileNos);

// PATTERN (UTF-8) against a type's name: case-insensitive, "*" any run, "?"
// any one character, anywhere in the name.
bool NameMatches(const ChipType& type, const std::string& pattern);

// The first entry whose name is name (UTF-8; letters compared without case).
std::optional<CatalogEntry> FindEntry(const TypeCatalog& catalog, const std::string& name);

}  // namespace vk::batch
