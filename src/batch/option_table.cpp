#include "batch/option_table.h"

#include <array>
#include <utility>

#include "batch/yield_record.h"
#include "platform/card_base.h"
#include "platform/text_helpers.h"
#include "production/serial_store.h"

namespace vk::batch {

namespace {

constexpr unsigned kBlank = CommandBit(Command::Blank), kRead = CommandBit(Command::Read),
                   kVerify = CommandBit(Command::Verify), kProgram = CommandBit(Command::Program),
                   kReport = CommandBit(Command::Report);

constexpr std::array<OptionChoice, 4> kImageFormats = {{{"bin", static_cast<std::uint16_t>(FileFormat::Binary)},
                                                        {"ihex", static_cast<std::uint16_t>(FileFormat::IntelHex)},
                                                        {"srec", static_cast<std::uint16_t>(FileFormat::SRecord)},
                                                        {"jedec", static_cast<std::uint16_t>(FileFormat::Jedec)}}};
// A file whose fitting is tested holds an EPROM image.
constexpr std::span<const OptionChoice> kEpromFormats = std::span(kImageFormats).first(3);
constexpr std::array<OptionChoice, 3> kModes = {{{"8", 0}, {"16L", 1}, {"16H", 2}}};
constexpr std::array<OptionChoice, 3> kBackends = {{{"sim", 0}, {"port", 0}, {"devport", 0}}};
constexpr std::array<OptionChoice, 4> kAdapters = {{{"standard", 0}, {"gang", 0}, {"16bit", 0}, {"gal", 0}}};

using O = BatchOptions;
// The options a job that works on a chip's contents takes.
constexpr unsigned kChipCommands = kRead | kVerify | kProgram;
const char* const kSerialElsewhere = "--lot, --operator and the --serial options belong to program, verify and read";
const char* const kSequenceElsewhere =
    "--serial-start, --serial-step, --serial-name and --serial-store belong to program";
constexpr std::span<const OptionChoice> kNone;

// In the order the usage lists them.
const OptionRow kRows[] = {
    {"--file", nullptr, kRead | kVerify | kProgram, ValueKind::Path, "PATH", kNone, "", &O::file,
     "the image file; - is standard output (read) or input\n"
     "(verify, program); a device or FIFO\n"
     "is written into or read, never replaced",
     nullptr},
    {"--format", nullptr, kRead | kVerify | kProgram, ValueKind::Choice, "", kImageFormats, "unknown format",
     &O::format,
     "its format (default by extension: .bin .rom\n"
     ".img, .hex .ihx .ihex, .srec .s19 .s28 .s37 .mot, .jed;\n"
     ".s19/.s28/.s37 are written as S1/S2/S3 records); an\n"
     "input without either is known by its content",
     nullptr},
    {"--can-take", nullptr, kBlank, ValueKind::Path, "FILE", kNone, "", &O::canTake,
     "whether the chip can still take the image of FILE\n"
     "(- reads it from standard input)\n"
     "(only 1 -> 0 changes needed); lists the conflicts",
     nullptr},
    {"--format", nullptr, kBlank, ValueKind::Choice, "", kEpromFormats, "unknown format", &O::format,
     "the format of that file (default by extension)", nullptr},
    {"--no-check", nullptr, kProgram, ValueKind::Flag, "", kNone, "", &O::noCheck,
     "program without the check that the chip can take\n"
     "the image",
     nullptr},
    {"--allow-size-mismatch", nullptr, kBlank | kVerify | kProgram, ValueKind::Flag, "", kNone, "",
     &O::allowSizeMismatch,
     "leave out image data outside the range instead of\n"
     "refusing the image (exit 2)",
     nullptr},
    {"--allow-overlap", nullptr, kBlank | kVerify | kProgram, ValueKind::Flag, "", kNone, "", &O::allowOverlap,
     "a HEX or S-record file may place data over data of\n"
     "an earlier record (the later wins) instead of being\n"
     "refused (exit 3)",
     nullptr},
    {"--serial", nullptr, kChipCommands, ValueKind::Address, "ADDR", kNone, "bad address", &SerialOptions::address,
     "the chip address of a serial number in each chip\n"
     "(program writes it, verify and read tell it)",
     kSerialElsewhere},
    {"--serial-format", nullptr, kChipCommands, ValueKind::SerialFormat, "le:N|be:N|dec:N|hex:N|bcd:N", kNone, "",
     &SerialOptions::format,
     "N bytes binary (low or high\n"
     "byte first), N ASCII decimal or upper-case hex digits,\n"
     "N bytes packed BCD",
     kSerialElsewhere},
    {"--serial-start", nullptr, kProgram, ValueKind::Count, "N", kNone, "bad number", &SerialOptions::start,
     "the first number of a new sequence (default 1)", kSequenceElsewhere},
    {"--serial-step", nullptr, kProgram, ValueKind::Step, "K", kNone, "bad number", &SerialOptions::step,
     "between the numbers (default 1)", kSequenceElsewhere},
    {"--serial-name", nullptr, kProgram, ValueKind::SequenceName, "NAME", kNone, "bad sequence name",
     &SerialOptions::name, "the sequence (default \"default\")", kSequenceElsewhere},
    {"--serial-store", nullptr, kProgram, ValueKind::Path, "PATH|postgresql://...", kNone, "", &SerialOptions::store,
     "where the sequence lives (default\n"
     "NAME.serial in ~/.local/state/veldraskonit); no number\n"
     "is ever handed out twice",
     kSequenceElsewhere},
    {"--lot", nullptr, kChipCommands, ValueKind::Label, "TEXT", kNone, "", &ProductionOptions::lot,
     "the production lot, in the result and the job log", kSerialElsewhere},
    {"--operator", nullptr, kChipCommands, ValueKind::Label, "TEXT", kNone, "", &ProductionOptions::operatorName,
     "who runs the job, in the result and the job log", kSerialElsewhere},
    {"--type", nullptr, kCardCommands, ValueKind::Text, "TYPE", kNone, "", &O::type,
     "chip type from the adapter's type file (required for EPROMs)", nullptr},
    {"--card", nullptr, kCardCommands, ValueKind::Choice, "", kBackends, "unknown card backend", &O::card,
     "the card's backend (overrides VELDRASKONIT_CARD)", nullptr},
    {"--sim", nullptr, kCardCommands, ValueKind::Path, "FILE", kNone, "", &O::sim,
     "the virtual card's configuration (overrides VELDRASKONIT_SIM)", nullptr},
    {"--base", nullptr, kCardCommands, ValueKind::CardBase, "ADDR", kNone, "bad card base", &O::base,
     "card base 0x200 .. 0x2F0 (default 0x280)", nullptr},
    {"--start", nullptr, kCardCommands, ValueKind::Address, "ADDR", kNone, "bad address", &O::start,
     "first chip address (default 0)", nullptr},
    {"--end", nullptr, kCardCommands, ValueKind::Address, "ADDR", kNone, "bad address", &O::end,
     "last chip address (default the chip's last)", nullptr},
    {"--buffer-start", nullptr, kCardCommands, ValueKind::Address, "ADDR", kNone, "bad address", &O::bufferStart,
     "buffer address of the first chip address (default 0)", nullptr},
    {"--mode", nullptr, kCardCommands, ValueKind::Choice, "", kModes, "bad mode", &O::mode,
     "whole bytes, or the low/high byte of 16-bit words\n"
     "(standard and gang adapter)",
     nullptr},
    {"--sockets", nullptr, kCardCommands, ValueKind::Sockets, "LIST", kNone, "bad socket list", &O::socketMask,
     "gang sockets, e.g. 1,2,5 (default all eight)", nullptr},
    {"--slow", nullptr, kCardCommands, ValueKind::Flag, "", kNone, "", &O::slow, "0.1 ms wait before every chip read",
     nullptr},
    {"--wait", nullptr, kCardCommands, ValueKind::Flag, "", kNone, "", &O::wait,
     "wait while another program drives the card (without it\n"
     "the job ends with exit 3 naming that program's process)",
     nullptr},
    {"--recover", nullptr, kCardCommands, ValueKind::Flag, "", kNone, "", &O::recover,
     "the virtual card: take the cells a programming that was\n"
     "cut short (killed, power lost) left in a .pending file",
     nullptr},
    {"--report", nullptr, kCardCommands, ValueKind::Flag, "", kNone, "", &O::report,
     "differing locations, stuck bits, pulse histogram", nullptr},
    {"--adapter", nullptr, kCatalogCommands, ValueKind::Choice, "", kAdapters, "unknown adapter", &O::adapter,
     "only the type file of that adapter", nullptr},
    {"--json", nullptr, kCardCommands | kCatalogCommands, ValueKind::Flag, "", kNone, "", &O::json,
     "the result as JSON on stdout", nullptr},
    {"--strict-electrical", nullptr, kCardCommands, ValueKind::Flag, "", kNone, "", &O::strictElectrical,
     "exit 3 when the virtual card saw an electrical rule\n"
     "broken (they are listed per socket in any case)",
     nullptr},
    {"--log", nullptr, kCardCommands, ValueKind::Path, "FILE|postgresql://...", kNone, "", &O::log,
     "append one JSON line per job to FILE (time, host, type,\n"
     "sockets, range, file and its SHA-256, results,\n"
     "duration, SHA-256 of the chip contents, lot,\n"
     "operator, serial numbers); a postgresql:// address\n"
     "writes the same record as a row of veldraskonit_job on\n"
     "that server (exit 3 before the card is touched when\n"
     "it cannot be reached)",
     nullptr},
    {"--log", nullptr, kReport, ValueKind::Path, "FILE|postgresql://...", kNone, "", &O::log,
     "the job records: a job log file (- standard input), or\n"
     "the job table of a line's PostgreSQL server",
     nullptr},
    {"--lot", nullptr, kReport, ValueKind::Label, "TEXT", kNone, "", &ProductionOptions::lot,
     "only the records of that lot", nullptr},
    {"--since", nullptr, kReport, ValueKind::UtcTime, "TIME", kNone, "bad time", &O::since,
     "only the records from TIME on (UTC: 2027-01-02,\n"
     "2027-01-02T08:00 or 2027-01-02T08:00:00Z)",
     nullptr},
    {"--until", nullptr, kReport, ValueKind::UtcTime, "TIME", kNone, "bad time", &O::until,
     "only the records before TIME", nullptr},
    {"--html", nullptr, kReport, ValueKind::Path, "FILE", kNone, "", &O::html,
     "write the report as one self-contained HTML page\n"
     "(- is standard output)",
     nullptr},
    {"--json", nullptr, kReport, ValueKind::Path, "FILE", kNone, "", &O::jsonFile,
     "write the same figures as one JSON object", nullptr},
    {"--quiet", "-q", kCardCommands, ValueKind::Flag, "", kNone, "", &O::quiet,
     "no progress; of the result only the failing sockets", nullptr},
    {"--verbose", "-v", kCardCommands, ValueKind::Flag, "", kNone, "", &O::verbose,
     "also the type's parameters and each phase's duration", nullptr},
};

// The column where an option's text begins.
constexpr std::size_t kTextColumn = 23;

bool SameWord(std::string_view a, std::string_view b) {
  return platform::ToLower(std::string(a)) == platform::ToLower(std::string(b));
}

std::string ChoiceList(std::span<const OptionChoice> choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i)
    text += std::string(i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i].word;
  return text;
}

// "1,2,5": each socket once or more, 1 .. 8.
std::optional<std::uint16_t> ParseSockets(const std::string& text) {
  std::uint16_t mask = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (item.size() != 1 || item[0] < '1' || item[0] > '8') return std::nullopt;
    mask = static_cast<std::uint16_t>(mask | (1u << (item[0] - '1')));
    if (comma == std::string::npos) return mask;
    from = comma + 1;
  }
}

// What a value of the row's kind stands for: the text a text field keeps,
// the number a numeric or enum field keeps, the format a format field keeps.
struct OptionValue {
  explicit OptionValue(std::string t = {}, std::uint64_t n = 0, std::optional<production::SerialFormat> f = {})
      : text(std::move(t)), number(n), format(f) {}
  std::string text;
  std::uint64_t number;
  std::optional<production::SerialFormat> format;
};

bool HasControlCharacter(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// The value, or nullopt (with problem set where the kind words it itself).
std::optional<OptionValue> ParseValue(const OptionRow& row, const std::string& value, std::string& problem) {
  switch (row.kind) {
    case ValueKind::Flag: return OptionValue{};
    case ValueKind::Text:
    case ValueKind::Path: return OptionValue{value};
    case ValueKind::Label:
      if (HasControlCharacter(value)) return std::nullopt;
      return OptionValue{value};
    case ValueKind::Address:
      if (const auto number = platform::ParseNumber(value)) return OptionValue{value, *number};
      return std::nullopt;
    case ValueKind::Choice:
      for (const OptionChoice& choice : row.choices)
        if (SameWord(value, choice.word)) return OptionValue{choice.word, choice.value};
      return std::nullopt;
    case ValueKind::Sockets:
      if (const auto mask = ParseSockets(value)) return OptionValue{value, *mask};
      return std::nullopt;
    case ValueKind::CardBase:
      if (const auto base = platform::ParseNumber(value); base && platform::IsCardBase(*base))
        return OptionValue{value, *base};
      return std::nullopt;
    case ValueKind::SerialFormat:
      if (auto format = production::ParseSerialFormat(value, problem)) return OptionValue{value, 0, format};
      return std::nullopt;
    case ValueKind::Count:
    case ValueKind::Step:
      if (const auto number = ParseSerialNumber(value); number && (row.kind == ValueKind::Count || *number > 0))
        return OptionValue{value, *number};
      return std::nullopt;
    case ValueKind::SequenceName:
      if (production::ValidSequenceName(value)) return OptionValue{value};
      return std::nullopt;
    case ValueKind::UtcTime:
      if (ParseUtcTime(value)) return OptionValue{value};
      return std::nullopt;
  }
  return std::nullopt;
}

std::string BadValueMessage(const OptionRow& row, const std::string& value) {
  const std::string bad = std::string(row.badValue) + " \"" + value + "\"";
  switch (row.kind) {
    case ValueKind::Address: return bad + " for " + row.name + " (0x... hexadecimal or decimal)";
    case ValueKind::Choice: return bad + " (" + ChoiceList(row.choices) + ")";
    case ValueKind::Sockets: return bad + " (numbers 1 to 8, separated by commas)";
    case ValueKind::CardBase:
      return bad + " (" + platform::CardBaseLowestText() + " to " + platform::CardBaseHighestText() + ")";
    case ValueKind::Count: return bad + " for " + row.name + " (0 to 2^63-1, decimal or 0x... hexadecimal)";
    case ValueKind::Step: return bad + " for " + row.name + " (1 to 2^63-1, decimal or 0x... hexadecimal)";
    case ValueKind::SequenceName: return bad + " (1 to 64 of A-Z a-z 0-9 . _ -, not starting with . or -)";
    case ValueKind::Label: return std::string(row.name) + " takes no control characters";
    case ValueKind::UtcTime: return bad + " for " + row.name + " (UTC: 2027-01-02, 2027-01-02T08:00 or 2027-01-02T08:00:00Z)";
    case ValueKind::Flag:
    case ValueKind::Text:
    case ValueKind::Path:
    case ValueKind::SerialFormat: break;
  }
  return bad;
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::span<const OptionRow> OptionTable() { return kRows; }

const OptionRow* FindOption(std::string_view name, Command command) {
  for (const OptionRow& row : kRows)
    if ((row.commands & CommandBit(command)) && (name == row.name || (row.letter && name == row.letter))) return &row;
  return nullptr;
}

const OptionRow* FindAnyOption(std::string_view name) {
  for (const OptionRow& row : kRows)
    if (name == row.name || (row.letter && name == row.letter)) return &row;
  return nullptr;
}

std::string OptionValueText(const OptionRow& row) {
  if (row.kind != ValueKind::Choice) return row.valueName;
  std::string text;
  for (const OptionChoice& choice : row.choices) text += (text.empty() ? "" : "|") + std::string(choice.word);
  return text;
}

std::string OptionUsage(const OptionRow& row) {
  std::string head = "  ";
  if (row.letter) head += std::string(row.letter) + ", ";
  head += row.name;
  if (row.kind != ValueKind::Flag) head += " " + OptionValueText(row);
  head += head.size() + 2 <= kTextColumn ? std::string(kTextColumn - head.size(), ' ') : std::string(2, ' ');
  std::string text = head;
  for (const char* c = row.help; *c; ++c) {
    text += *c;
    if (*c == '\n') text += std::string(kTextColumn, ' ');
  }
  return text + "\n";
}

std::string CommandList(unsigned commands) {
  std::vector<std::string> names;
  for (Command c : {Command::Blank, Command::Read, Command::Verify, Command::Program, Command::Types, Command::Info,
                    Command::Report})
    if (commands & CommandBit(c)) names.push_back(CommandName(c));
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

bool StoreOption(const OptionRow& row, const std::string& value, BatchOptions& o, std::string& error) {
  std::string problem;
  const std::optional<OptionValue> parsed = ParseValue(row, value, problem);
  if (!parsed) {
    error = problem.empty() ? BadValueMessage(row, value) : problem;
    return false;
  }
  const auto serial = [&]() -> SerialOptions& {
    return o.production.serial ? *o.production.serial : o.production.serial.emplace();
  };
  std::visit(
      Overloaded{
          [&](bool BatchOptions::*f) { o.*f = true; }, [&](std::string BatchOptions::*f) { o.*f = parsed->text; },
          [&](std::optional<std::string> BatchOptions::*f) { o.*f = parsed->text; },
          [&](std::optional<std::uint32_t> BatchOptions::*f) { o.*f = static_cast<std::uint32_t>(parsed->number); },
          [&](std::optional<std::uint16_t> BatchOptions::*f) { o.*f = static_cast<std::uint16_t>(parsed->number); },
          [&](FileFormat BatchOptions::*f) { o.*f = static_cast<FileFormat>(parsed->number); },
          [&](std::string ProductionOptions::*f) { o.production.*f = parsed->text; },
          [&](std::optional<std::uint32_t> SerialOptions::*f) {
            serial().*f = static_cast<std::uint32_t>(parsed->number);
          },
          [&](std::optional<std::uint64_t> SerialOptions::*f) { serial().*f = parsed->number; },
          [&](std::optional<production::SerialFormat> SerialOptions::*f) { serial().*f = parsed->format; },
          [&](std::optional<std::string> SerialOptions::*f) { serial().*f = parsed->text; },
          [&](std::string SerialOptions::*f) { serial().*f = parsed->text; }},
      row.field);
  return true;
}

}  // namespace vk::batch
