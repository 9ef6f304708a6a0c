// The option table is the one place an option is known: each option parses
// into its own field and no other, the usage lists exactly the options of
// each command with what they take, and the bash completion offers exactly
// those options and, for each, the values its row allows.
#include "batch/option_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <type_traits>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace vk::batch {
namespace {

constexpr Command kCommands[] = {Command::Blank, Command::Read, Command::Verify, Command::Program,
                                 Command::Types, Command::Info, Command::Report};

std::vector<OptionField> DistinctFields() {
  std::vector<OptionField> fields;
  for (const OptionRow& row : OptionTable())
    if (std::find(fields.begin(), fields.end(), row.field) == fields.end()) fields.push_back(row.field);
  return fields;
}

bool SameField(const BatchOptions& a, const BatchOptions& b, const OptionField& field) {
  const SerialOptions none;
  const SerialOptions& sa = a.production.serial ? *a.production.serial : none;
  const SerialOptions& sb = b.production.serial ? *b.production.serial : none;
  return std::visit(
      [&]<class Record, class Value>(Value Record::*member) {
        if constexpr (std::is_same_v<Record, BatchOptions>)
          return a.*member == b.*member;
        else if constexpr (std::is_same_v<Record, ProductionOptions>)
          return a.production.*member == b.production.*member;
        else
          return sa.*member == sb.*member;
      },
      field);
}

bool IsSerialField(const OptionField& field) {
  return std::visit([]<class Record, class Value>(Value Record::*) { return std::is_same_v<Record, SerialOptions>; },
                    field);
}

// A value that the row's kind takes and that differs from the default.
std::string SampleValue(const OptionRow& row) {
  switch (row.kind) {
    case ValueKind::Flag: return "";
    case ValueKind::Text: return "27C256";
    case ValueKind::Path: return "image.bin";
    case ValueKind::Address: return "0x100";
    case ValueKind::Choice: {
      // The last word, in another letter case than the row's.
      std::string word = row.choices.back().word;
      for (char& c : word)
        c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
      return word;
    }
    case ValueKind::Sockets: return "1,3";
    case ValueKind::CardBase: return "0x2F0";
    case ValueKind::Label: return "lot 7";
    case ValueKind::SerialFormat: return "be:3";
    case ValueKind::Count: return "0x100";
    case ValueKind::Step: return "7";
    case ValueKind::SequenceName: return "line-2";
    case ValueKind::UtcTime: return "2027-01-02T08:00";
  }
  return "";
}

// What else a command line of that command needs to be accepted.
std::vector<std::string> Needed(Command command, const OptionRow& row) {
  std::vector<std::string> args{CommandName(command)};
  if (command == Command::Info) args.push_back("27C256");
  if ((command == Command::Verify || command == Command::Program) && std::string(row.name) != "--file")
    args.insert(args.end(), {"--file", "a.bin"});
  if (command == Command::Report) {
    if (std::string(row.name) != "--log") args.insert(args.end(), {"--log", "jobs.log"});
    if (std::string(row.name) != "--html") args.insert(args.end(), {"--html", "report.html"});
  }
  if (command == Command::Blank && std::string(row.name) != "--can-take")
    args.insert(args.end(), {"--can-take", "a.bin"});
  // A serial number needs its address and format together.
  if (IsSerialField(row.field)) args.insert(args.end(), {"--serial", "0x20", "--serial-format", "le:2"});
  return args;
}

TEST(BatchOptionTable, EveryOptionParsesIntoItsOwnFieldAlone) {
  const std::vector<OptionField> fields = DistinctFields();
  for (const OptionRow& row : OptionTable()) {
    for (Command command : kCommands) {
      if (!(row.commands & CommandBit(command))) continue;
      SCOPED_TRACE(std::string(CommandName(command)) + " " + row.name);
      std::vector<std::string> args = Needed(command, row);
      // Without the option; a command that cannot go without it (verify
      // --file) is measured against the defaults.
      ParsedCommandLine without = ParseCommandLine(args);
      if (!without.ok) {
        without.options = BatchOptions{};
        without.options.command = command;
        // report needs its source and an output; the one not under test is given.
        if (command == Command::Report) {
          if (std::string(row.name) != "--log") without.options.log = "jobs.log";
          if (std::string(row.name) != "--html") without.options.html = "report.html";
        }
      }
      const std::string value = SampleValue(row);
      std::vector<std::vector<std::string>> forms;
      forms.push_back({row.kind == ValueKind::Flag ? std::string(row.name) : row.name + ("=" + value)});
      if (row.kind != ValueKind::Flag) forms.push_back({row.name, value});
      if (row.letter)
        forms.push_back(row.kind == ValueKind::Flag ? std::vector<std::string>{row.letter}
                                                    : std::vector<std::string>{row.letter, value});
      for (const std::vector<std::string>& form : forms) {
        std::vector<std::string> with = args;
        with.insert(with.end(), form.begin(), form.end());
        const ParsedCommandLine parsed = ParseCommandLine(with);
        ASSERT_TRUE(parsed.ok) << form[0] << ": " << parsed.message;
        EXPECT_FALSE(SameField(parsed.options, without.options, row.field)) << form[0] << " set nothing";
        for (const OptionField& other : fields)
          if (other != row.field) {
            EXPECT_TRUE(SameField(parsed.options, without.options, other)) << form[0] << " set another field too";
          }
        EXPECT_EQ(parsed.options.command, command);
        EXPECT_EQ(parsed.options.pattern, without.options.pattern);
      }
    }
  }
}

TEST(BatchOptionTable, ValuesArriveAsTheRowSays) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const BatchOptions&)> holds;
  };
  const Case cases[] = {
      {{"read", "--mode", "16h"}, [](const BatchOptions& o) { return o.mode == 2; }},
      {{"read", "--mode=8"}, [](const BatchOptions& o) { return o.mode == 0; }},
      {{"read", "--sockets", "2,8,2"}, [](const BatchOptions& o) { return o.socketMask == 0x82; }},
      {{"read", "--base", "$2A0"}, [](const BatchOptions& o) { return o.base == 0x2A0; }},
      {{"read", "--start", "4096", "--end", "0x1FFF"},
       [](const BatchOptions& o) { return o.start == 0x1000u && o.end == 0x1FFFu; }},
      {{"read", "--file", "-", "--format", "IHEX"},
       [](const BatchOptions& o) { return o.format == FileFormat::IntelHex; }},
      {{"read", "--card", "DevPort"}, [](const BatchOptions& o) { return o.card == "devport"; }},
      {{"read", "--sim", "a.cfg"}, [](const BatchOptions& o) { return o.sim == "a.cfg" && !o.card; }},
      {{"types", "--adapter", "16BIT"}, [](const BatchOptions& o) { return o.adapter == "16bit"; }},
      {{"program", "--file", "a.bin", "--serial", "0x10", "--serial-format", "bcd:3", "--serial-step", "$10"},
       [](const BatchOptions& o) {
         return o.production.serial && o.production.serial->address == 0x10u &&
                o.production.serial->format == production::SerialFormat{production::SerialEncoding::Bcd, 3} &&
                o.production.serial->step == 16u && !o.production.serial->start;
       }},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    SCOPED_TRACE(c.args.back());
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_TRUE(c.holds(parsed.options));
  }
}

TEST(BatchOptionTable, EachNameOncePerCommandAndEachFieldOneName) {
  for (Command command : kCommands) {
    std::set<std::string> names;
    for (const OptionRow& row : OptionTable())
      if (row.commands & CommandBit(command)) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice for " << CommandName(command);
        if (row.letter) {
          EXPECT_TRUE(names.insert(row.letter).second) << row.letter;
        }
      }
  }
  for (const OptionRow& a : OptionTable())
    for (const OptionRow& b : OptionTable())
      if (a.field == b.field) {
        EXPECT_STREQ(a.name, b.name) << "one field for two options";
      }
}

// The option lines of a usage text: "--name VALUE" (or "-l, --name") each.
std::vector<std::string> OptionLines(const std::string& usage) {
  std::vector<std::string> heads;
  std::istringstream in(usage);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    const std::size_t gap = line.find("  ", 2);
    heads.push_back(line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2));
  }
  return heads;
}

TEST(BatchOptionTable, UsageListsTheOptionsOfEachCommandWithWhatTheyTake) {
  for (Command command : kCommands) {
    SCOPED_TRACE(CommandName(command));
    std::vector<std::string> expected;
    for (const OptionRow& row : OptionTable()) {
      if (!(row.commands & CommandBit(command))) continue;
      std::string head = row.letter ? std::string(row.letter) + ", " + row.name : std::string(row.name);
      if (row.kind != ValueKind::Flag) head += " " + OptionValueText(row);
      expected.push_back(head);
    }
    EXPECT_EQ(OptionLines(CommandUsage(command)), expected);
  }
}

// What the completion offers for the last of words, one per line, sorted.
std::string Complete(const test::TempDir& dir, const std::vector<std::string>& words) {
  const std::string driver = dir.Write("complete.sh",
                                       "source \"$1\"; batch=$2; shift 2\n"
                                       "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
                                       "_veldraskonit_batch \"$batch\" \"${COMP_WORDS[COMP_CWORD]}\" "
                                       "\"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
                                       "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n");
  const std::string script = test::SourceDir() + "/data/completion/veldraskonit-batch";
  const std::string batch = test::BinaryDir() + "/veldraskonit-batch";
  const test::ChildOutcome run = test::RunInChild([&](int outputFd) {
    ::dup2(outputFd, 1);
    if (::chdir(dir.path().c_str()) != 0) return 120;
    std::vector<std::string> args{"bash", driver, script, batch, "veldraskonit-batch"};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp("bash", argv.data());
    return 121;
  });
  EXPECT_EQ(test::DescribeStatus(run.status), "exited with 0");
  return run.output;
}

std::string Lines(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  std::string text;
  for (const std::string& w : words) text += w + "\n";
  return text;
}

TEST(BatchOptionTable, CompletionOffersEachCommandsOptionsAndTheirValues) {
  test::TempDir dir;
  dir.Write("image.bin", "");
  for (Command command : kCommands) {
    const std::string name = CommandName(command);
    SCOPED_TRACE(name);
    std::vector<std::string> options{"--help"};
    for (const OptionRow& row : OptionTable()) {
      if (!(row.commands & CommandBit(command))) continue;
      options.push_back(row.name);
      if (row.letter) options.push_back(row.letter);
    }
    EXPECT_EQ(Complete(dir, {name, "-"}), Lines(options));
    for (const OptionRow& row : OptionTable()) {
      if (!(row.commands & CommandBit(command)) || row.kind == ValueKind::Flag) continue;
      SCOPED_TRACE(row.name);
      const std::string offered = Complete(dir, {name, row.name, ""});
      switch (row.kind) {
        case ValueKind::Choice: {
          std::vector<std::string> words;
          for (const OptionChoice& choice : row.choices) words.push_back(choice.word);
          EXPECT_EQ(offered, Lines(words));
          break;
        }
        case ValueKind::Path: EXPECT_EQ(offered, Lines({"complete.sh", "image.bin"})); break;
        case ValueKind::Text: EXPECT_NE(offered.find("27C256\n"), std::string::npos) << offered; break;
        case ValueKind::Address:
        case ValueKind::Sockets:
        case ValueKind::CardBase:
        case ValueKind::Label:
        case ValueKind::SerialFormat:
        case ValueKind::Count:
        case ValueKind::Step:
        case ValueKind::SequenceName:
        case ValueKind::UtcTime: EXPECT_EQ(offered, "\n"); break;
        case ValueKind::Flag: break;
      }
    }
  }
}

}  // namespace
}  // namespace vk::batch
