/*
 * Turns the text table of chip types into records, line by line, and picks out the records of one
 * type file. A line is cut at its bars, the columns are checked and written into a fresh record,
 * and the kind column alone settles which file the entry belongs to. ReadEntry reports a problem
 * as text and success as an empty string; the first problem ends the reading. Entries gathered
 * before the bad line stay in the result, so a caller has to look at error before using them.
 */
#include "types/type_table.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/number_reader.h"
#include "platform/text_helpers.h"
#include "types/chip_kinds.h"

namespace vk {

namespace {

// The text behind the last bar is a column too, so n bars give n + 1 columns: "a||b" gives "a", ""
// and "b", and a line without a bar gives itself.
std::vector<std::string> SplitColumns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = line.find('|', start);
    columns.emplace_back(platform::Trim(
        std::string_view(line).substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) return columns;
    start = bar + 1;
  }
}

// max must not exceed 65535, or the cast would drop high bits of an accepted value.
std::optional<std::uint16_t> ReadWhole(const std::string& text, std::uint32_t max) {
  const std::optional<std::uint32_t> value = platform::ParseNumber(text);
  if (!value || *value > max) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

// Every kind of the three files: its file and its place in the file's list.
std::optional<std::pair<std::uint16_t, std::uint16_t>> FindKind(const std::string& kind) {
  for (std::uint16_t file : {kEpromTypeFile, kWideTypeFile, kGalTypeFile}) {
    auto list = KindList(file);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The index within the file's own list is what ReadEntry stores as the kind, so the order of
      // a kind list is part of the record format.
      if (kind == list[i]) return std::pair{file, static_cast<std::uint16_t>(i)};
    }
  }
  return std::nullopt;
}

// The entry of one table line, or the reason it is not one.
std::string ReadEntry(const std::string& line, TypeTableEntry& entry) {
  std::vector<std::string> c = SplitColumns(line);
  if (c.size() != 9) return "9 columns expected";
  const struct {
    int offset, max;
    const char* what;
  } texts[] = {{ChipType::kNameOffset, ChipType::kNameMax, "name"},
               {ChipType::kMakerOffset, ChipType::kMakerMax, "maker"},
               {ChipType::kDescriptionOffset, ChipType::kDescriptionMax, "description"}};
  for (int i = 0; i < 3; ++i) {
    // Converted before the length check because the limit counts code page bytes: an "ü" takes two
    // bytes in UTF-8 but one here.
    std::string text = platform::Cp437(c[static_cast<std::size_t>(i)]);
    if (text.size() > static_cast<std::size_t>(texts[i].max)) return std::string(texts[i].what) + " too long";
    entry.record.SetText(texts[i].offset, texts[i].max, text);
  }
  // Read as decimal digits, so the tenths are exact and no "nan" slips past the range check.
  std::optional<DecimalFraction> ms = ReadDecimalFraction(c[3]);
  if (!ms || ms->Compare(0) < 0 || ms->Compare(100) > 0) return "pulse time must be 0 to 100 ms";
  // Stored in tenths of a millisecond: 0.5 becomes 5, and the upper limit of 100 becomes 1000.
  entry.record.SetWord(ChipType::kProgTimeOffset, static_cast<std::uint16_t>(ms->ScaledRounded(10)));
  std::optional<std::uint16_t> limit = ReadWhole(c[4], 100);
  std::optional<std::uint16_t> factor = ReadWhole(c[5], 100);
  if (!limit || !factor) return "pulse limit and factor must be 0 to 100";
  entry.record.SetWord(ChipType::kMaxProgCyclesOffset, *limit);
  entry.record.SetWord(ChipType::kOverprogFactorOffset, *factor);
  if (c[6] == "12.5V")
    entry.record.SetWord(ChipType::kVppLevelOffset, 0);
  else if (c[6] == "21V")
    entry.record.SetWord(ChipType::kVppLevelOffset, 1);
  else if (c[6] == "25V")
    entry.record.SetWord(ChipType::kVppLevelOffset, 2);
  else
    return "VPP must be 12.5V, 21V or 25V";
  if (c[7] == "5V")
    entry.record.SetWord(ChipType::kVccProgOffset, 0);
  else if (c[7] == "6V")
    entry.record.SetWord(ChipType::kVccProgOffset, 1);
  else
    return "VCC must be 5V or 6V";
  auto kind = FindKind(c[8]);
  if (!kind) return "unknown kind " + c[8];
  entry.typeFileNo = kind->first;
  entry.record.SetWord(ChipType::kChipKindOffset, kind->second);
  return {};
}

}  // namespace

TypeTable ReadTypeTable(std::istream& in) {
  TypeTable table;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string trimmed(platform::Trim(line));
    if (trimmed.empty() || trimmed[0] == '#') continue;
    TypeTableEntry entry;
    std::string problem = ReadEntry(trimmed, entry);
    if (!problem.empty()) {
      // Skipped blank and comment lines are counted as well, so the number is the one an editor
      // shows.
      table.error = "line " + std::to_string(number) + ": " + problem;
      return table;
    }
    table.entries.push_back(entry);
  }
  return table;
}

std::vector<ChipType> RecordsOfFile(const TypeTable& table, std::uint16_t typeFileNo) {
  std::vector<ChipType> records;
  for (const TypeTableEntry& entry : table.entries) {
    if (entry.typeFileNo == typeFileNo) records.push_back(entry.record);
  }
  return records;
}

}  // namespace vk
