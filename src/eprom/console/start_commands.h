#pragma once
// The commands of the "~S~tart" button of the EPROM operation dialog; the GAL
// operation dialog answers to the same values for read, verify and program.
#include <cstdint>

#include "eprom/eprom_operations.h"

namespace vk {

constexpr std::uint16_t cmStartBlankTest = 108;
constexpr std::uint16_t cmStartRead = 109;
constexpr std::uint16_t cmStartVerify = 110;
constexpr std::uint16_t cmStartProgram = 115;

// The operation a start command names; cmStartProgram for any other value is
// never asked for, the dialogs are built with one of the four.
constexpr EpromOperation::Kind OperationOfStartCommand(std::uint16_t startCommand) {
  switch (startCommand) {
    case cmStartBlankTest: return EpromOperation::BlankTest;
    case cmStartRead: return EpromOperation::Read;
    case cmStartVerify: return EpromOperation::Verify;
    default: return EpromOperation::Program;
  }
}

}  // namespace vk
