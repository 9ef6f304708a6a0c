#pragma once
// The virtual card's configuration: adapter, base, speed, sockets with their
// chips and faults, and where the chips' contents are kept. Parsed from the
// small text file that VELDRASKONIT_SIM names, or filled in by tests.
//
// The file: one "key = value" a line, "#" starts a remark, keys and names are
// not case-sensitive, each key once except fault; numbers decimal, 0x.. or $..
//   adapter = standard | gang | 16bit | gal | none        (standard)
//   base    = 0x200 .. 0x2F0                               (0x280)
//   speed   = real | instant                               (real)
//   seed    = NUMBER, the cells' programming times         (1)
//   state   = DIR of the contents files, relative to the file's directory
//             ($XDG_STATE_HOME/veldraskonit, ~/.local/state/veldraskonit)
//   socketN = CHIP [FILE] | empty     N = 1..8 on the gang adapter, else 1;
//             FILE relative to DIR, default STEM-socketN-CHIP.bin / .gal
//             (STEM: the file's name without extension); sockets not named
//             hold 27C256, 27C1024 (16bit) or GAL16V8 (gal)
//   fault   = socketN notErased ADDRESS VALUE | socketN neverPrograms ADDRESS
//           | socketN needsPulses ADDRESS K   | socketN unstable ADDRESS
//           | socketN stuckBit BIT LEVEL      | socketN emptySocket
//           | gangSocketFails N
// examples/virtual-card/README.md describes it at length, with examples.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/chip_kind.h"
#include "sim/eprom_chip.h"

namespace vk::sim {

enum class AdapterKind : std::uint8_t { Standard, Gang, Wide16, Gal, None };

// Sockets of the adapter: 8 on the gang adapter, 0 with none, else 1.
int SocketCount(AdapterKind adapter);

struct SocketConfig {
  const ChipKind* kind = nullptr;  // nullptr: empty socket
  std::string contentsFile;        // "" = the default name in the state directory
  EpromFaults faults;
  bool fails = false;  // gang socket that programming pulses never reach
};

struct CardConfig {
  AdapterKind adapter = AdapterKind::Standard;
  std::uint16_t base = 0x280;
  bool instant = false;                   // speed = instant: the card runs on its own virtual clock
  std::uint32_t seed = 1;                 // the cells' programming times
  std::string stateDir;                   // "" = contents live in memory only
  std::string name = "card";              // stem of the default contents file names
  std::array<SocketConfig, 8> sockets{};  // socket 1 is sockets[0]

  // Every socket of the adapter holding kind (nullptr: the adapter's usual
  // chip: 27C256, 27C1024 on the 16-bit adapter, GAL16V8 on the GAL adapter).
  static CardConfig For(AdapterKind adapter, const ChipKind* kind = nullptr);
};

// The file of socket n's contents, "" when the card keeps them in memory.
std::string ContentsPath(const CardConfig& config, int socket);

// Parses the text of a configuration file. fileName is used in messages and
// to resolve a relative state directory; the default state directory is that
// of DefaultStateDir. On an error returns false with a German message (CP437)
// naming the file, the line and what is wrong; out is then untouched.
bool ParseCardConfig(std::string_view text, const std::string& fileName, CardConfig& out, std::string& error);

// The longest configuration file read: far beyond any real one.
inline constexpr std::size_t kMaxConfigBytes = 64 * 1024;

// Reads (an ordinary file of at most kMaxConfigBytes, opened without
// blocking) and parses the file; text receives what was read.
bool LoadCardConfig(const std::string& path, CardConfig& out, std::string& text, std::string& error);

// $XDG_STATE_HOME/veldraskonit, else ~/.local/state/veldraskonit ("" without a home).
std::string DefaultStateDir();

}  // namespace vk::sim
