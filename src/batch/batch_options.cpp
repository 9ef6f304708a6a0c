#include "batch/batch_options.h"

#include <algorithm>

#include "platform/card_base.h"
#include "platform/cp437.h"
#include "platform/text_helpers.h"

namespace vk::batch {

namespace {

std::optional<FileFormat> FormatByName(const std::string& name) {
  if (name == "bin") return FileFormat::Binary;
  if (name == "ihex") return FileFormat::IntelHex;
  if (name == "srec") return FileFormat::SRecord;
  if (name == "jedec") return FileFormat::Jedec;
  return std::nullopt;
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

const char* const kCommonOptions =
    "  --type NAME          chip type from the adapter's type file (required for EPROMs)\n"
    "  --card sim|port|devport  the card's backend (overrides VELDRASKONIT_CARD)\n"
    "  --sim FILE           the virtual card's configuration (overrides VELDRASKONIT_SIM)\n"
    "  --base ADDR          card base 0x200 .. 0x2F0 (default 0x280)\n"
    "  --start ADDR         first chip address (default 0)\n"
    "  --end ADDR           last chip address (default the chip's last)\n"
    "  --buffer-start ADDR  buffer address of the first chip address (default 0)\n"
    "  --mode 8|16L|16H     whole bytes, or the low/high byte of 16-bit words\n"
    "                       (standard and gang adapter)\n"
    "  --sockets LIST       gang sockets, e.g. 1,2,5 (default all eight)\n"
    "  --slow               0.1 ms wait before every chip read\n"
    "  --wait               wait while another program drives the card (without it\n"
    "                       the job ends with exit 3 naming that program's process)\n"
    "  --report             differing locations, stuck bits, pulse histogram\n"
    "  --json               the result as one JSON object on stdout\n"
    "  --strict-electrical  exit 3 when the virtual card saw an electrical rule\n"
    "                       broken (they are listed per socket in any case)\n"
    "  --log FILE           append one JSON line per job to FILE (time, host, type,\n"
    "                       sockets, range, file and its SHA-256, results,\n"
    "                       duration, SHA-256 of the chip contents, lot,\n"
    "                       operator, serial numbers)\n"
    "  --log postgresql://...  the same record as a row of veldraskonit_job on\n"
    "                       that server (exit 3 before the card is touched when\n"
    "                       it cannot be reached)\n"
    "  -q, --quiet          no progress; of the result only the failing sockets\n"
    "  -v, --verbose        also the type's parameters and each phase's duration\n"
    "Addresses are hexadecimal with 0x or $, or decimal. A binary file holds the buffer\n"
    "range of the chip range, from --buffer-start on; Intel HEX and S-record\n"
    "addresses are buffer addresses.\n"
    "Exit codes: 0 passed, 1 the chip failed (or cannot take the image), 2 bad\n"
    "arguments (or an image with data outside the range), 3 card or file error\n"
    "(or, with --strict-electrical, a broken electrical rule), 130 interrupted.\n";

std::string CatalogUsage(Command command) {
  return std::string(command == Command::Types ? "usage: veldraskonit-batch types [PATTERN] [options]\n"
                                                 "Lists the chip types whose names hold PATTERN (case-insensitive;\n"
                                                 "* any run of characters, ? any one), of every adapter family.\n"
                                               : "usage: veldraskonit-batch info TYPE [options]\n"
                                                 "Shows the first type named TYPE (case-insensitive) in full.\n") +
         "  --adapter standard|gang|16bit|gal  only the type file of that adapter\n"
         "  --json               the result as JSON on stdout\n"
         "The types come from EPROM08B.TYP (standard and gang adapter), EPROM16B.TYP\n"
         "(16-bit adapter) and GAL.TYP in the current directory, else from the\n"
         "shipped defaults, as the console loads them.\n" +
         (command == Command::Types ? "Exit codes: 0 types listed, 1 no type matches, 2 bad arguments, 3 a type\n"
                                      "file cannot be read.\n"
                                    : "Exit codes: 0 shown, 2 bad arguments or no such type, 3 a type file\n"
                                      "cannot be read.\n");
}

const char* const kFileOptions =
    "  --file PATH          the image file; - is standard output (read) or input\n"
    "                       (verify, program); a device or FIFO\n"
    "                       is written into or read, never replaced\n"
    "  --format bin|ihex|srec|jedec  its format (default by extension: .bin .rom\n"
    "                       .img, .hex .ihx .ihex, .srec .s19 .s28 .s37 .mot, .jed;\n"
    "                       .s19/.s28/.s37 are written as S1/S2/S3 records); an\n"
    "                       input without either is known by its content\n";

const char* const kSizeOption =
    "  --allow-size-mismatch  leave out image data outside the range instead of\n"
    "                       refusing the image (exit 2)\n";

}  // namespace

FileFormat FormatOfName(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileFormat::ByExtension;
  const std::string ext = platform::ToLower(path.substr(dot + 1));
  if (ext == "bin" || ext == "rom" || ext == "img") return FileFormat::Binary;
  if (ext == "hex" || ext == "ihx" || ext == "ihex") return FileFormat::IntelHex;
  if (ext == "srec" || ext == "s19" || ext == "s28" || ext == "s37" || ext == "mot") return FileFormat::SRecord;
  if (ext == "jed") return FileFormat::Jedec;
  return FileFormat::ByExtension;
}

int SRecordAddressBytesOfName(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return 0;
  const std::string ext = platform::ToLower(path.substr(dot + 1));
  return ext == "s19" ? 2 : ext == "s28" ? 3 : ext == "s37" ? 4 : 0;
}

const char* CommandName(Command command) {
  switch (command) {
    case Command::Blank: return "blank";
    case Command::Read: return "read";
    case Command::Verify: return "verify";
    case Command::Program: return "program";
    case Command::Types: return "types";
    case Command::Info: return "info";
  }
  return "";
}

std::string GeneralUsage() {
  return "usage: veldraskonit-batch blank|read|verify|program [options]\n"
         "       veldraskonit-batch types [PATTERN] [--adapter A] [--json]\n"
         "       veldraskonit-batch info TYPE [--adapter A] [--json]\n"
         "       veldraskonit-batch COMMAND --help\n"
         "       veldraskonit-batch --version\n"
         "  blank    test that the EPROM is erased (--can-take FILE: whether it can\n"
         "           still take an image)\n"
         "  read     read the chip (into --file when given), checked by a second pass\n"
         "  verify   compare the chip with --file\n"
         "  program  program --file into the chip and verify it\n"
         "  types    list the chip types of the type files (no card needed)\n"
         "  info     show one chip type in full (no card needed)\n"
         "On the GAL adapter read, verify and program work on JEDEC fuse files.\n";
}

std::string CommandUsage(Command command) {
  if (!NeedsCard(command)) return CatalogUsage(command);
  std::string text = std::string("usage: veldraskonit-batch ") + CommandName(command) + " [options]\n";
  switch (command) {
    case Command::Blank:
      text +=
          "Tests that every location of the range is erased.\n"
          "  --can-take FILE      whether the chip can still take the image of FILE\n"
          "                       (- reads it from standard input)\n"
          "                       (only 1 -> 0 changes needed); lists the conflicts\n"
          "  --format bin|ihex|srec  the format of that file (default by extension)\n";
      text += kSizeOption;
      break;
    case Command::Read:
      text +=
          "Reads the chip range into the buffer, checks it by a second pass, and\n"
          "writes it to --file when given (GAL: a JEDEC fuse file).\n";
      text += kFileOptions;
      text += ProductionUsage(false);
      break;
    case Command::Verify:
      text += "Compares the chip range with the image of --file.\n";
      text += kFileOptions;
      text += kSizeOption;
      text += ProductionUsage(false);
      break;
    case Command::Program:
      text +=
          "Checks that every chip can take the image (each bit that is 0 on the chip\n"
          "is 0 in the image; else exit 1 with the conflicting locations), programs\n"
          "the image of --file into the chip range and verifies it.\n"
          "  --no-check           program without that check\n";
      text += kFileOptions;
      text += kSizeOption;
      text += ProductionUsage(true);
      break;
    case Command::Types:
    case Command::Info: break;
  }
  return text + kCommonOptions;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  BatchOptions& o = parsed.options;
  const auto fail = [&](const std::string& message) {
    parsed.ok = false;
    parsed.message = message;
    return parsed;
  };
  if (args.empty()) return fail("no command given (blank, read, verify, program, types or info)");
  std::size_t i = 0;
  if (args[0] == "--help" || args[0] == "-h") {
    parsed.ok = parsed.help = true;
    return parsed;
  }
  if (args[0] == "--version") {
    parsed.ok = parsed.version = true;
    return parsed;
  }
  static const std::pair<const char*, Command> commands[] = {{"blank", Command::Blank},   {"read", Command::Read},
                                                             {"verify", Command::Verify}, {"program", Command::Program},
                                                             {"types", Command::Types},   {"info", Command::Info}};
  for (const auto& [name, command] : commands)
    if (args[0] == name) {
      o.command = command;
      parsed.commandGiven = true;
    }
  if (!parsed.commandGiven)
    return fail("unknown command \"" + args[0] + "\" (blank, read, verify, program, types or info)");
  const bool catalog = !NeedsCard(o.command);

  for (i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const auto flag = [&](bool& target) {
      if (inlineValue) return false;
      target = true;
      return true;
    };
    if (name == "--help" || name == "-h") {
      parsed.ok = parsed.help = true;
      return parsed;
    }
    if (name == "--version") {
      parsed.ok = parsed.version = true;
      return parsed;
    }
    if (name.empty() || name[0] != '-') {
      if (!catalog || !o.pattern.empty()) return fail("unexpected argument \"" + args[i] + "\"");
      o.pattern = args[i];
      continue;
    }
    if (catalog && name != "--json" && name != "--adapter")
      return fail("option " + name + " does not belong to " + CommandName(o.command) + " (--adapter, --json)");
    if (name == "-q" || name == "--quiet" || name == "-v" || name == "--verbose") {
      (name == "-q" || name == "--quiet" ? o.quiet : o.verbose) = true;
      if (o.quiet && o.verbose) return fail("-q and -v exclude each other");
      continue;
    }
    const std::pair<const char*, bool*> flags[] = {{"--slow", &o.slow},
                                                   {"--report", &o.report},
                                                   {"--json", &o.json},
                                                   {"--wait", &o.wait},
                                                   {"--strict-electrical", &o.strictElectrical},
                                                   {"--no-check", &o.noCheck},
                                                   {"--allow-size-mismatch", &o.allowSizeMismatch}};
    if (const auto it =
            std::find_if(std::begin(flags), std::end(flags), [&](const auto& f) { return name == f.first; });
        it != std::end(flags)) {
      if (!flag(*it->second)) return fail("option " + name + " takes no value");
      continue;
    }
    static const char* const valued[] = {"--type",         "--file",     "--format",  "--start", "--end",
                                         "--buffer-start", "--mode",     "--sockets", "--base",  "--card",
                                         "--sim",          "--can-take", "--adapter", "--log"};
    if (std::find_if(std::begin(valued), std::end(valued), [&](const char* v) { return name == v; }) ==
            std::end(valued) &&
        !IsProductionOption(name))
      return fail("unknown option \"" + args[i] + "\"");
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
      value = args[++i];
    }
    if (value.empty()) return fail("option " + name + " needs a value");
    const auto number = [&](std::optional<std::uint32_t>& target) {
      target = platform::ParseNumber(value);
      return target.has_value();
    };
    if (name == "--type") {
      o.type = value;
    } else if (name == "--file") {
      o.file = value;
    } else if (name == "--can-take") {
      o.canTake = value;
    } else if (name == "--format") {
      const auto format = FormatByName(value);
      if (!format) return fail("unknown format \"" + value + "\" (bin, ihex, srec or jedec)");
      o.format = *format;
    } else if (name == "--start" || name == "--end" || name == "--buffer-start") {
      auto& target = name == "--start" ? o.start : name == "--end" ? o.end : o.bufferStart;
      if (!number(target)) return fail("bad address \"" + value + "\" for " + name + " (0x... hexadecimal or decimal)");
    } else if (name == "--mode") {
      const std::string m = platform::ToLower(value);
      if (m == "8")
        o.mode = 0;
      else if (m == "16l")
        o.mode = 1;
      else if (m == "16h")
        o.mode = 2;
      else
        return fail("bad mode \"" + value + "\" (8, 16L or 16H)");
    } else if (name == "--sockets") {
      o.socketMask = ParseSockets(value);
      if (!o.socketMask) return fail("bad socket list \"" + value + "\" (numbers 1 to 8, separated by commas)");
    } else if (name == "--base") {
      const auto base = platform::ParseNumber(value);
      if (!base || !platform::IsCardBase(*base))
        return fail("bad card base \"" + value + "\" (" + platform::CardBaseLowestText() + " to " +
                    platform::CardBaseHighestText() + ")");
      o.base = static_cast<std::uint16_t>(*base);
    } else if (name == "--log") {
      o.log = value;
    } else if (IsProductionOption(name)) {
      if (const std::string problem = TakeProductionOption(name, value, o.production); !problem.empty())
        return fail(problem);
    } else if (name == "--adapter") {
      if (value != "standard" && value != "gang" && value != "16bit" && value != "gal")
        return fail("unknown adapter \"" + value + "\" (standard, gang, 16bit or gal)");
      o.adapter = value;
    } else if (name == "--card") {
      if (value != "sim" && value != "port" && value != "devport")
        return fail("unknown card backend \"" + value + "\" (sim, port or devport)");
      o.card = value;
    } else {
      o.sim = value;
    }
  }

  if (o.command == Command::Info && o.pattern.empty()) return fail("info needs a type name");
  if (catalog) {
    parsed.ok = true;
    return parsed;
  }
  const bool wantsFile = o.command == Command::Verify || o.command == Command::Program;
  if (wantsFile && o.file.empty()) return fail(std::string(CommandName(o.command)) + " needs --file");
  if (o.command == Command::Blank && !o.file.empty()) return fail("blank takes no --file (see --can-take)");
  if (o.command != Command::Blank && !o.canTake.empty()) return fail("--can-take belongs to blank");
  if (o.command != Command::Program && o.noCheck) return fail("--no-check belongs to program");
  if (const std::string problem = CheckProductionOptions(o.production, CommandName(o.command)); !problem.empty())
    return fail(problem);
  if (o.allowSizeMismatch && (o.command == Command::Read || (o.command == Command::Blank && o.canTake.empty())))
    return fail("--allow-size-mismatch belongs to an image that is loaded (verify, program, --can-take)");
  if (o.command == Command::Blank && o.canTake.empty() && o.format != FileFormat::ByExtension)
    return fail("--format needs a file (--can-take)");
  if (o.command == Command::Blank && o.bufferStart && o.canTake.empty())
    return fail("blank uses no buffer (--buffer-start belongs to --can-take)");
  const std::string& path = o.command == Command::Blank ? o.canTake : o.file;
  // The file layer takes the console's CP437 names; a name it cannot spell
  // would open another file or none.
  if (platform::Utf8(platform::Cp437(path)) != path)
    return fail("the file name \"" + path + "\" has characters outside code page 437");
  // An input's content tells its format when its name does not (the job
  // looks); an output has only its name.
  if (o.command == Command::Read && path == "-" && o.format == FileFormat::ByExtension)
    return fail("standard output (\"-\") needs --format");
  if (o.command == Command::Read && !path.empty() && o.format == FileFormat::ByExtension &&
      FormatOfName(path) == FileFormat::ByExtension)
    return fail("cannot tell the format of \"" + path + "\" from its extension; use --format");
  parsed.ok = true;
  return parsed;
}

}  // namespace vk::batch
