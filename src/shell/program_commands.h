#pragma once
// The console's command numbers, beside the framework's cmQuit (1), cmOK (10),
// cmCancel (11), cmYes (12), cmNo (13). The start commands of the operation
// dialogs (108, 109, 110, 115) are in eprom/console/start_commands.h.
#include <cstdint>

namespace vk {

constexpr std::uint16_t cmLoad = 100;
constexpr std::uint16_t cmSave = 101;
constexpr std::uint16_t cmChangeDir = 102;
constexpr std::uint16_t cmVerify = 103;
constexpr std::uint16_t cmRead = 104;
constexpr std::uint16_t cmType = 105;
constexpr std::uint16_t cmBlankTest = 111;
constexpr std::uint16_t cmProgram = 114;
constexpr std::uint16_t cmAddress = 116;
constexpr std::uint16_t cmChecksum = 117;
constexpr std::uint16_t cmFill = 118;
constexpr std::uint16_t cmEditor = 121;
constexpr std::uint16_t cmEditorQuit = 122;
constexpr std::uint16_t cmAdapter = 123;
constexpr std::uint16_t cmHexAscii = 125;
constexpr std::uint16_t cmAbout = 127;

}  // namespace vk
