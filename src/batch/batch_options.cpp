#include "batch/batch_options.h"

#include "batch/option_table.h"
#include "batch/yield_record.h"
#include "platform/text_helpers.h"

namespace vk::batch {

namespace {

// What the usage of the card commands says after their options.
const char* const kCardNotes =
    "Addresses are hexadecimal with 0x or $, or decimal. A binary file holds the buffer\n"
    "range of the chip range, from --buffer-start on; Intel HEX and S-record\n"
    "addresses are buffer addresses.\n"
    "Exit codes: 0 passed, 1 the chip failed (or cannot take the image, or an\n"
    "electrical rule broke), 2 bad arguments (or an image with data outside the\n"
    "range), 3 card or file error (or, with --strict-electrical, a broken\n"
    "electrical rule), 130 interrupted.\n";

// The usage lines of every option of the command.
std::string OptionsUsage(Command command) {
  std::string text;
  for (const OptionRow& row : OptionTable())
    if (row.commands & CommandBit(command)) text += OptionUsage(row);
  return text;
}

// "--adapter, --json": the options of a command.
std::string OptionNames(Command command) {
  std::string text;
  for (const OptionRow& row : OptionTable())
    if (row.commands & CommandBit(command)) text += (text.empty() ? "" : ", ") + std::string(row.name);
  return text;
}

std::string CatalogUsage(Command command) {
  return std::string(command == Command::Types ? "usage: veldraskonit-batch types [PATTERN] [options]\n"
                                                 "Lists the chip types whose names hold PATTERN (case-insensitive;\n"
                                                 "* any run of characters, ? any one), of every adapter family.\n"
                                               : "usage: veldraskonit-batch info TYPE [options]\n"
                                                 "Shows the first type named TYPE (case-insensitive) in full.\n") +
         OptionsUsage(command) +
         "The types come from EPROM08B.TYP (standard and gang adapter), EPROM16B.TYP\n"
         "(16-bit adapter) and GAL.TYP in the current directory, else from the\n"
         "shipped defaults, as the console loads them.\n" +
         (command == Command::Types ? "Exit codes: 0 types listed, 1 no type matches, 2 bad arguments, 3 a type\n"
                                      "file cannot be read.\n"
                                    : "Exit codes: 0 shown, 2 bad arguments or no such type, 3 a type file\n"
                                      "cannot be read.\n");
}

}  // namespace

const char* CommandName(Command command) {
  switch (command) {
    case Command::Blank: return "blank";
    case Command::Read: return "read";
    case Command::Verify: return "verify";
    case Command::Program: return "program";
    case Command::Types: return "types";
    case Command::Info: return "info";
    case Command::Report: return "report";
  }
  return "";
}

std::string GeneralUsage() {
  return "usage: veldraskonit-batch blank|read|verify|program [options]\n"
         "       veldraskonit-batch types [PATTERN] [--adapter A] [--json]\n"
         "       veldraskonit-batch info TYPE [--adapter A] [--json]\n"
         "       veldraskonit-batch report --log SOURCE [--lot TEXT] [--since TIME]\n"
         "                          [--until TIME] --html FILE [--json FILE]\n"
         "       veldraskonit-batch COMMAND --help\n"
         "       veldraskonit-batch --version\n"
         "  blank    test that the EPROM is erased (--can-take FILE: whether it can\n"
         "           still take an image)\n"
         "  read     read the chip (into --file when given), checked by a second pass\n"
         "  verify   compare the chip with --file\n"
         "  program  program --file into the chip and verify it\n"
         "  types    list the chip types of the type files (no card needed)\n"
         "  info     show one chip type in full (no card needed)\n"
         "  report   the yield of a line from its job records, as a page (no card\n"
         "           needed)\n"
         "On the GAL adapter read, verify and program work on JEDEC fuse files.\n";
}

std::string CommandUsage(Command command) {
  if (command == Command::Report)
    return "usage: veldraskonit-batch report --log SOURCE [options]\n"
           "Reads the job records of a job log or of a line's server and writes the\n"
           "yield per lot, type, station and socket, the failures, the jobs over time\n"
           "and the serial numbers per lot as one HTML page and/or as JSON.\n" +
           OptionsUsage(command) +
           "Lines that are no job records are counted and listed, never dropped.\n"
           "Exit codes: 0 written, 2 bad arguments, 3 the source cannot be read or an\n"
           "output cannot be written.\n";
  if (!NeedsCard(command)) return CatalogUsage(command);
  std::string text = std::string("usage: veldraskonit-batch ") + CommandName(command) + " [options]\n";
  switch (command) {
    case Command::Blank: text += "Tests that every location of the range is erased.\n"; break;
    case Command::Read:
      text +=
          "Reads the chip range into the buffer, checks it by a second pass, and\n"
          "writes it to --file when given (GAL: a JEDEC fuse file).\n";
      break;
    case Command::Verify: text += "Compares the chip range with the image of --file.\n"; break;
    case Command::Program:
      text +=
          "Checks that every chip can take the image (each bit that is 0 on the chip\n"
          "is 0 in the image; else exit 1 with the conflicting locations), programs\n"
          "the image of --file into the chip range and verifies it.\n";
      break;
    case Command::Types:
    case Command::Info:
    case Command::Report: break;
  }
  return text + OptionsUsage(command) + kCardNotes;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  BatchOptions& o = parsed.options;
  const auto fail = [&](const std::string& message) {
    parsed.ok = false;
    parsed.message = message;
    return parsed;
  };
  if (args.empty()) return fail("no command given (blank, read, verify, program, types, info or report)");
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
                                                             {"types", Command::Types},   {"info", Command::Info},
                                                             {"report", Command::Report}};
  for (const auto& [name, command] : commands)
    if (args[0] == name) {
      o.command = command;
      parsed.commandGiven = true;
    }
  if (!parsed.commandGiven)
    return fail("unknown command \"" + args[0] + "\" (blank, read, verify, program, types, info or report)");
  const bool catalog = IsCatalog(o.command);

  for (i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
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
    const OptionRow* row = FindOption(name, o.command);
    if (!row) {
      const OptionRow* elsewhere = FindAnyOption(name);
      if (!elsewhere) return fail("unknown option \"" + args[i] + "\"");
      if (!NeedsCard(o.command))
        return fail("option " + name + " does not belong to " + CommandName(o.command) + " (" + OptionNames(o.command) +
                    ")");
      if (elsewhere->misplaced) return fail(elsewhere->misplaced);
      return fail(std::string(CommandName(o.command)) + " takes no " + name + " (" + name + " belongs to " +
                  CommandList(elsewhere->commands) + ")");
    }
    std::string value;
    if (row->kind == ValueKind::Flag) {
      if (inlineValue) return fail("option " + name + " takes no value");
    } else if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
      value = args[++i];
    }
    if (row->kind != ValueKind::Flag && value.empty()) return fail("option " + name + " needs a value");
    std::string problem;
    if (!StoreOption(*row, value, o, problem)) return fail(problem);
  }

  if (o.quiet && o.verbose) return fail("-q and -v exclude each other");
  if (o.command == Command::Info && o.pattern.empty()) return fail("info needs a type name");
  if (catalog) {
    parsed.ok = true;
    return parsed;
  }
  if (o.command == Command::Report) {
    if (o.log.empty()) return fail("report needs --log (a job log file or a postgresql:// server)");
    if (o.html.empty() && o.jsonFile.empty()) return fail("report needs --html FILE or --json FILE (or both)");
    if (!o.since.empty() && !o.until.empty() && *ParseUtcTime(o.since) >= *ParseUtcTime(o.until))
      return fail("--since " + o.since + " is not before --until " + o.until);
    parsed.ok = true;
    return parsed;
  }
  const bool wantsFile = o.command == Command::Verify || o.command == Command::Program;
  if (wantsFile && o.file.empty()) return fail(std::string(CommandName(o.command)) + " needs --file");
  if (const std::string problem = CheckProductionOptions(o.production); !problem.empty()) return fail(problem);
  if (o.allowSizeMismatch && o.command == Command::Blank && o.canTake.empty())
    return fail("--allow-size-mismatch belongs to an image that is loaded (verify, program, --can-take)");
  if (o.allowOverlap && o.command == Command::Blank && o.canTake.empty())
    return fail("--allow-overlap belongs to an image that is loaded (verify, program, --can-take)");
  if (o.command == Command::Blank && o.canTake.empty() && o.format != FileFormat::ByExtension)
    return fail("--format needs a file (--can-take)");
  if (o.command == Command::Blank && o.bufferStart && o.canTake.empty())
    return fail("blank uses no buffer (--buffer-start belongs to --can-take)");
  const std::string& path = o.command == Command::Blank ? o.canTake : o.file;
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
