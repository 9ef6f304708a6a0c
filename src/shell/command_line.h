#pragma once
// The console's command line: one option per argument, its letter first
// (either case), processed left to right, each taking effect at once; the first
// error ends start-up with its message.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk {

// What the options do beyond setting values in vk::settings.
struct CommandLineActions {
  std::function<void()> setUpCard;                          // once-per-run card set-up
  std::function<bool(const std::string& name)> selectType;  // false: no such type
  std::function<bool()> readFile;                           // reads settings.fileName; false: not read
  std::function<void()> redrawView;                         // after the last argument
};

// Reads a number as options A and S take it: decimal (at most 2147483647) or
// "$" and up to eight hex digits of either case; nothing may follow.
std::optional<std::int32_t> ReadOptionNumber(const std::string& text);

// Processes the arguments (without the program name). Returns the fatal message
// of the first bad argument, or nothing when all were good.
std::optional<std::string> ProcessCommandLine(const std::vector<std::string>& args, const CommandLineActions& actions);

// The base the card is set up at when args are processed: the first option A,
// unless an option T sets the card up before it at base. Known before the
// card is opened, so that its lock is taken with the port access.
std::uint16_t CardBaseOfCommandLine(const std::vector<std::string>& args, std::uint16_t base);

}  // namespace vk
