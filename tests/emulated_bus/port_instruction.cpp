#include "emulated_bus/port_instruction.h"

namespace vk::emulated_bus {

namespace {

// Segment overrides and the address-size prefix change nothing for IN/OUT.
bool IsHarmlessPrefix(std::uint8_t byte) {
  switch (byte) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65: case 0x67: return true;
    default: return false;
  }
}

// x86 allows at most 15 bytes an instruction.
constexpr std::size_t kMaxInstruction = 15;

}  // namespace

std::optional<PortInstruction> DecodePortInstruction(const std::uint8_t* code, std::size_t count) {
  if (count > kMaxInstruction) count = kMaxInstruction;
  bool operand16 = false;
  std::size_t at = 0;
  while (at < count && (code[at] == 0x66 || IsHarmlessPrefix(code[at]))) {
    if (code[at] == 0x66) operand16 = true;
    ++at;
  }
  if (at >= count) return std::nullopt;
  const std::uint8_t opcode = code[at++];
  PortInstruction out;
  switch (opcode) {
    case 0xE4: case 0xE5: case 0xE6: case 0xE7:
      if (at >= count) return std::nullopt;
      out.portInDx = false;
      out.immediatePort = code[at++];
      break;
    case 0xEC: case 0xED: case 0xEE: case 0xEF: break;
    default: return std::nullopt;
  }
  out.in = (opcode & 0x02) == 0;
  out.size = (opcode & 0x01) == 0 ? 1 : operand16 ? 2 : 4;
  out.length = at;
  return out;
}

std::uint64_t MergeInResult(std::uint64_t rax, int size, std::uint32_t value) {
  switch (size) {
    case 1: return (rax & ~std::uint64_t{0xFF}) | (value & 0xFF);
    case 2: return (rax & ~std::uint64_t{0xFFFF}) | (value & 0xFFFF);
    default: return value;
  }
}

}  // namespace vk::emulated_bus
