/*
 * Turns adapter words into type file numbers, cuts those files into fixed-size chip records and
 * searches the records by name. The catalog is a plain value handed from the reading step to the
 * lookups, and nothing is kept between calls. Type names are compared in code page 437, so the
 * caller's UTF-8 text is converted before each comparison.
 */
#include "batch/type_catalog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/cp437.h"
#include "platform/directory_search.h"
#include "types/chip_kinds.h"
#include "types/type_files.h"
#include "types/type_select.h"

namespace vk::batch {

namespace {

// Falls back to the path as given when it cannot be made absolute, so an entry or message still
// names its file.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

}  // namespace

std::vector<std::uint16_t> FamiliesOfAdapter(const std::string& adapter) {
  if (adapter.empty()) return {kEpromTypeFile, kWideTypeFile, kGalTypeFile};
  if (adapter == "standard" || adapter == "gang") return {kEpromTypeFile};
  if (adapter == "16bit") return {kWideTypeFile};
  if (adapter == "gal") return {kGalTypeFile};
  // The empty result is no error in itself: ReadTypeCatalog then returns no entries and no
  // problem, so a caller has to catch an unknown word itself.
  return {};
}

TypeCatalog ReadTypeCatalog(const std::vector<std::uint16_t>& typeFileNos) {
  TypeCatalog catalog;
  for (const std::uint16_t no : typeFileNos) {
    const std::string name = TypeFileName(no);
    const FamilyTypeFile file = ReadFamilyTypeFile(name);
    if (file.path.empty()) continue;  // the family has no types yet
    if (!file.bytes) {
      // Keeps just the first unreadable file's message. Reading goes on with the next file, so
      // entries may be filled although problem is set.
      if (catalog.problem.empty()) catalog.problem = Absolute(file.path) + ": the type file cannot be read";
      continue;
    }
    // As the console loads it: whole records only.
    const std::size_t records = file.bytes->size() / ChipType::kSize;
    for (std::size_t i = 0; i < records; ++i) {
      CatalogEntry entry;
      entry.typeFileNo = no;
      entry.position = static_cast<int>(i + 1);
      entry.file = Absolute(file.path);
      std::copy_n(file.bytes->begin() + static_cast<std::ptrdiff_t>(i * ChipType::kSize), ChipType::kSize,
                  entry.record.bytes.begin());
      catalog.entries.push_back(std::move(entry));
    }
  }
  return catalog;
}

bool NameMatches(const ChipType& type, const std::string& pattern) {
  // Framed by "*" the pattern matches anywhere, and none of the DOS rules for
  // a trailing "." or ".*" applies.
  return platform::MatchesWildcard(type.name(), "*" + platform::Cp437(pattern) + "*");
}

std::optional<CatalogEntry> FindEntry(const TypeCatalog& catalog, const std::string& name) {
  const std::string wanted = platform::Cp437(name);
  for (const CatalogEntry& entry : catalog.entries)
    if (SameTypeName(entry.record.name(), wanted)) return entry;
  return std::nullopt;
}

}  // namespace vk::batch
