#include "batch/type_listing.h"

#include <cstdio>

#include "batch/json_text.h"
#include "chips/eprom_kinds.h"
#include "eprom/program_pass.h"
#include "files/jedec_writer.h"
#include "platform/cp437.h"
#include "types/chip_kinds.h"

namespace vk::batch {

namespace {

struct KindFacts {
  std::string kind;          // "27256", "GAL16V8"; "unknown (N)" outside the file's list
  std::string organisation;  // "32K x 8", "64K x 16", "2194 fuses"
  std::uint64_t bytes = 0;   // EPROMs
  int fuses = 0;             // GALs
};

KindFacts FactsOfKind(const CatalogEntry& e) {
  KindFacts f;
  const std::uint16_t kind = e.record.chipKind();
  if (!KindInList(e.typeFileNo, kind)) {
    f.kind = "unknown (" + std::to_string(kind) + ")";
    f.organisation = "unknown";
    return f;
  }
  f.kind = KindList(e.typeFileNo)[kind];
  if (e.typeFileNo == kGalTypeFile) {
    f.fuses = JedecFuseCount(kind);
    f.organisation = std::to_string(f.fuses) + " fuses";
    return f;
  }
  const ChipGeometry& g = FindEpromKind(e.typeFileNo, kind)->geometry;
  const std::uint32_t words = g.lastAddress + 1;
  const int width = e.typeFileNo == kWideTypeFile ? 16 : 8;
  f.bytes = std::uint64_t{words} * static_cast<unsigned>(width / 8);
  f.organisation = std::to_string(words / 1024) + "K x " + std::to_string(width);
  return f;
}

std::string VppText(std::uint16_t level) {
  const char* volts = VppVolts(level);
  // A level without a voltage text comes back as null and is shown by its raw number.
  return volts ? std::string(volts) + " V" : "unknown (" + std::to_string(level) + ")";
}

std::string VccText(std::uint16_t level) {
  switch (level) {
    case 0: return "5 V";
    case 1: return "6 V";
    default: return "unknown (" + std::to_string(level) + ")";
  }
}

// The same as JSON numbers in volts; null for a code no voltage belongs to.
std::string VppJson(std::uint16_t level) {
  const char* volts = VppVolts(level);
  return volts ? volts : "null";
}

std::string VccJson(std::uint16_t level) {
  switch (level) {
    case 0: return "5";
    case 1: return "6";
    default: return "null";
  }
}

// Tenths of a millisecond as "0.1", "1", "12.5".
std::string Milliseconds(std::uint32_t tenths) {
  // 125 splits into 12 and 5, while 10 gives 1 with no fraction. TypeJson inserts this text
  // unquoted as a number, so it must stay a plain decimal with a point and no unit.
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10) text += "." + std::to_string(tenths % 10);
  return text;
}

std::string Utf8Text(const std::string& cp437) { return platform::Utf8(cp437); }

const char* FamilyAdapters(std::uint16_t typeFileNo) {
  switch (typeFileNo) {
    case kEpromTypeFile: return "standard and gang adapter";
    case kWideTypeFile: return "16-bit adapter";
    default: return "GAL adapter";
  }
}

// These are words FamiliesOfAdapter accepts; a renamed word has to change in both places.
std::vector<std::string> FamilyAdapterWords(std::uint16_t typeFileNo) {
  switch (typeFileNo) {
    case kEpromTypeFile: return {"standard", "gang"};
    case kWideTypeFile: return {"16bit"};
    default: return {"gal"};
  }
}

std::string Padded(std::string text, std::size_t width) {
  // Columns count characters, not the bytes of their UTF-8 form.
  std::size_t shown = 0;
  // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a two-byte letter
  // counts as one column.
  for (const char ch : text) shown += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  // A text that fills or exceeds the width gets no blank and touches the next column; it is not
  // cut.
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

bool IsGal(const CatalogEntry& e) { return e.typeFileNo == kGalTypeFile; }

std::string TypeLine(const CatalogEntry& e) {
  const KindFacts k = FactsOfKind(e);
  std::string line = Padded(Utf8Text(e.record.name()), 11) + Padded(Utf8Text(e.record.maker()), 11) +
                     Padded(Utf8Text(e.record.description()), 16) + Padded(k.kind, 9) + Padded(k.organisation, 12);
  if (IsGal(e)) {
    line += "GAL programming";
  } else {
    const PulseAlgorithm a = DescribePulses(e.record);
    line += Padded("VPP " + VppText(e.record.vppLevel()), 12) + Padded("VCC " + VccText(e.record.vccProg()), 8) +
            a.name + ": " + a.shortWords;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

// Takes pulse time and limit from PulseParametersOf, but the factor straight from the record. With
// a pulse of 10 tenths, a limit of 25, a factor of 3 and over-programming wanted, the name is
// "intelligent" and the short text "1 ms pulses, at most 25, over-programming factor 3".
PulseAlgorithm DescribePulses(const ChipType& type) {
  const PulseParameters p = PulseParametersOf(type);
  const std::string pulse = Milliseconds(p.pulse) + " ms";
  // The pulse counter is 16 bits wide and compared for equality: a limit of 0
  // is reached only after 65536 pulses.
  const std::string limit = p.limit == 0 ? "65536 (limit 0)" : std::to_string(p.limit);
  const std::string factor = std::to_string(type.overprogFactor());
  PulseAlgorithm a;
  const bool over = WantsOverprogramming(p);
  // The limit of 1 decides the name before over-programming does; such a type can still get the
  // over-programming clause added below.
  if (p.limit == 1) {
    a.name = "single pulse";
    a.shortWords = "one " + pulse + " pulse";
    a.words = "one pulse of " + pulse + " a location";
  } else {
    a.name = over ? "intelligent" : "quick pulse";
    a.shortWords = pulse + " pulses, at most " + limit;
    a.words = "pulses of " + pulse + " until the location reads back, at most " + limit;
  }
  if (over) {
    a.shortWords += ", over-programming factor " + factor;
    a.words += ", then one over-programming pulse of " + factor + " x the pulses given x " + pulse;
  } else {
    // Just the long text states that there is no such pulse; shortWords stays as it is.
    a.words += ", no over-programming pulse";
  }
  return a;
}

std::string TypeListText(const std::vector<CatalogEntry>& entries) {
  std::string text;
  std::string file;
  for (const CatalogEntry& e : entries) {
    // A header is written whenever the file differs from the previous entry's, so entries must be
    // grouped by file or headers repeat. The blank line before a header is left out for the first
    // one.
    if (e.file != file) {
      file = e.file;
      text += (text.empty() ? "" : "\n") + file + " (" + FamilyAdapters(e.typeFileNo) + "):\n";
    }
    text += "  " + TypeLine(e) + "\n";
  }
  return text;
}

std::string TypeSummary(std::uint16_t typeFileNo, const ChipType& record) {
  CatalogEntry entry;
  entry.typeFileNo = typeFileNo;
  entry.record = record;
  return TypeLine(entry);
}

std::string TypeInfoText(const CatalogEntry& e) {
  const KindFacts k = FactsOfKind(e);
  std::string text;
  const auto add = [&text](const char* name, const std::string& value) {
    // The colon counts towards the 26 columns. The longest name here, "supply while programming",
    // takes 25 with it; two more characters would leave no gap before the value.
    text += Padded(std::string(name) + ":", 26) + value + "\n";
  };
  add("name", Utf8Text(e.record.name()));
  add("maker", Utf8Text(e.record.maker()));
  add("description", Utf8Text(e.record.description()));
  add("adapter", FamilyAdapters(e.typeFileNo));
  add("kind", k.kind);
  if (IsGal(e)) {
    add("size", k.organisation);
    add("programming", "GAL programming (the type's pulse and voltage fields are not used)");
  } else {
    // An unknown kind has 0 bytes, and the byte count is then omitted.
    add("size", k.organisation + (k.bytes ? " (" + std::to_string(k.bytes) + " bytes)" : ""));
    add("programming voltage", VppText(e.record.vppLevel()));
    add("supply while programming", VccText(e.record.vccProg()));
    const PulseAlgorithm a = DescribePulses(e.record);
    add("pulse algorithm", a.name + ": " + a.words);
    // This and the next two lines show the record's own fields, so a limit of 0 appears here as 0,
    // not as the 65536 of the pulse wording.
    add("pulse time", Milliseconds(e.record.progTime()) + " ms");
    add("pulse limit", std::to_string(e.record.maxProgCycles()));
    add("over-programming factor", std::to_string(e.record.overprogFactor()));
  }
  add("type file", e.file + " (record " + std::to_string(e.position) + ")");
  return text;
}

std::string TypeJson(const CatalogEntry& e) {
  const KindFacts k = FactsOfKind(e);
  std::vector<std::string> adapters;
  for (const std::string& word : FamilyAdapterWords(e.typeFileNo)) adapters.push_back(JsonString(word));
  JsonObject o;
  o.Text("name", Utf8Text(e.record.name()))
      .Text("maker", Utf8Text(e.record.maker()))
      .Text("description", Utf8Text(e.record.description()))
      .Add("adapters", JsonArray(adapters))
      .Text("kind", k.kind)
      .Text("organisation", k.organisation);
  if (IsGal(e)) {
    o.Number("fuses", k.fuses);
  } else {
    const PulseAlgorithm a = DescribePulses(e.record);
    o.Number("bytes", static_cast<std::int64_t>(k.bytes))
        .Add("vppVolts", VppJson(e.record.vppLevel()))
        .Add("vccProgrammingVolts", VccJson(e.record.vccProg()))
        .Add("pulse", JsonObject()
                          .Text("algorithm", a.name)
                          .Add("timeMs", Milliseconds(e.record.progTime()))
                          .Number("limit", e.record.maxProgCycles())
                          .Number("overprogrammingFactor", e.record.overprogFactor())
                          .Text("words", a.words)
                          .Str());
  }
  o.Text("file", e.file).Number("record", e.position);
  return o.Str();
}

}  // namespace vk::batch
