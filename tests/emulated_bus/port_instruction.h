#pragma once
// The x86 port instructions a program may trap on when it has no port
// permission: IN and OUT with the port in DX (EC, ED, EE, EF) or as an 8-bit
// immediate (E4..E7), bytes, or 32 bits, or 16 bits after the 66 prefix.
// String forms (INS/OUTS) and anything else are not port instructions here:
// their fault goes to the program unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vk::emulated_bus {

struct PortInstruction {
  bool in = false;            // IN (the value goes into AL/AX/EAX), else OUT
  int size = 1;               // bytes: 1, 2 or 4
  bool portInDx = true;       // else immediatePort
  std::uint8_t immediatePort = 0;
  std::size_t length = 1;     // bytes of the instruction, prefixes included
};

// Decodes the instruction at the start of code (count bytes read from RIP).
std::optional<PortInstruction> DecodePortInstruction(const std::uint8_t* code, std::size_t count);

// RAX after an IN of size bytes that read value: AL and AX are merged into
// the register, EAX zero-extends as every 32-bit write does.
std::uint64_t MergeInResult(std::uint64_t rax, int size, std::uint32_t value);

}  // namespace vk::emulated_bus
