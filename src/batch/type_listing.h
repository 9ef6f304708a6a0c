#pragma once
// How `types` and `info` show a chip type: the record's texts, the size and
// organisation of its kind, the voltages and the pulse algorithm in words.
#include <string>
#include <vector>

#include "batch/type_catalog.h"

namespace vk::batch {

// The pulse train the programming pass gives a location with these values:
// "single pulse", "intelligent" (over-programming pulse) or "quick pulse".
struct PulseAlgorithm {
  std::string name;
  std::string shortWords;  // "1 ms pulses, at most 25, over-programming factor 3"
  std::string words;       // the whole train
};
PulseAlgorithm DescribePulses(const ChipType& type);

// A type of the family typeFileNo in one line: name, maker, description,
// kind, organisation, voltages and pulses, as the listing shows it.
std::string TypeSummary(std::uint16_t typeFileNo, const ChipType& record);

// One line a type under a header line per type file.
std::string TypeListText(const std::vector<CatalogEntry>& entries);
// Every fact of one type, one "name: value" line each.
std::string TypeInfoText(const CatalogEntry& entry);
// The same facts as one JSON object.
std::string TypeJson(const CatalogEntry& entry);

}  // namespace vk::batch
