#pragma once
// The batch program's command line: one sub-command and its options. Every
// value is checked here, before the card is touched; what depends on the
// fitted adapter is checked once it has been identified (batch_job.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/serial_options.h"
#include "files/image_format.h"

namespace vk::batch {

enum class Command { Blank, Read, Verify, Program, Types, Info, Report };

// The chip jobs need the card; types and info read only the type files,
// report only job records.
inline bool NeedsCard(Command c) { return c != Command::Types && c != Command::Info && c != Command::Report; }
// Types and info: the commands that take a type name or pattern as a word.
inline bool IsCatalog(Command c) { return c == Command::Types || c == Command::Info; }

using vk::FileFormat;

struct BatchOptions {
  Command command = Command::Blank;
  bool help = false;
  std::string type;
  std::string file;
  FileFormat format = FileFormat::ByExtension;
  std::optional<std::uint32_t> start, end, bufferStart;
  std::optional<std::uint16_t> mode;        // 0 8-bit, 1 16-bit low, 2 16-bit high
  std::optional<std::uint16_t> socketMask;  // bit i = socket i+1
  std::optional<std::uint16_t> base;
  bool slow = false;
  bool wait = false;                // wait while another program has the card
  bool recover = false;             // take the cells an interrupted programming left (virtual card)
  std::optional<std::string> card;  // overrides VELDRASKONIT_CARD
  std::optional<std::string> sim;   // overrides VELDRASKONIT_SIM
  bool report = false;
  bool json = false;
  bool strictElectrical = false;   // exit 3 on a broken electrical rule
  bool noCheck = false;            // program: no check that the chip can take the image
  bool allowSizeMismatch = false;  // image data outside the range is left out, not refused
  bool allowOverlap = false;       // a record over earlier data wins, not refused
  bool quiet = false;              // -q: only errors (and failing sockets)
  bool verbose = false;            // -v: the type's parameters and each phase's duration
  std::string log;                 // --log FILE|postgresql://...: the job log
  ProductionOptions production;    // --serial..., --lot, --operator
  std::string canTake;             // blank --can-take FILE
  std::string adapter;             // types and info: --adapter standard|gang|16bit|gal
  std::string pattern;             // types PATTERN, info TYPE
  std::string since, until;        // report: the period, UTC
  std::string html;                // report --html FILE
  std::string jsonFile;            // report --json FILE
};

struct ParsedCommandLine {
  bool ok = false;
  bool help = false;     // --help (general when no command was named)
  bool version = false;  // --version
  std::string message;   // what is wrong, for stderr, when !ok
  BatchOptions options;
  bool commandGiven = false;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The format a file name asks for is the files' own rule.
using vk::FormatOfName;
using vk::SRecordAddressBytesOfName;

const char* CommandName(Command command);
std::string GeneralUsage();
std::string CommandUsage(Command command);

}  // namespace vk::batch
