#pragma once
// "veldraskonit --help": the command-line options in a few lines, German like
// the rest of the console. The letter options themselves are read by
// ProcessCommandLine; "--help" is looked for before anything else, so that
// asking for help never touches the card or the terminal.
#include <string>
#include <vector>

namespace vk {

// True when one of the arguments is exactly "--help".
bool AsksForHelp(const std::vector<std::string>& args);

// The help text, UTF-8, ending in a newline.
std::string ConsoleUsage();

// --version among the arguments: the console prints its name and version and
// ends, before the card or the terminal is touched.
bool AsksForVersion(const std::vector<std::string>& args);

}  // namespace vk
