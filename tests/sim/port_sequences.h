#pragma once
// The console's port sequences for EPROMs and GALs, written down from the card
// protocol tables, to drive the virtual card the way the console does.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/port_bus.h"

namespace vk::sim::test {

// Per kind: the power, address and control patterns and the pulse routine.
struct Protocol {
  const char* chip;  // the chip that belongs in the socket
  std::uint8_t powerIdle;
  std::uint8_t powerProgram;
  std::uint8_t addressHighSet;
  std::uint8_t controlBase;
  int algorithm;         // 1 .. 6
  std::uint8_t vppCode;  // 0 12.5 V, 2 21 V, 3 25 V
};

inline constexpr Protocol k2716{"2716", 0x10, 0x10, 0x00, 0x00, 1, 3};
inline constexpr Protocol k2732{"2732", 0x10, 0x14, 0x00, 0x00, 4, 3};
inline constexpr Protocol k2764{"2764", 0x20, 0x28, 0xC0, 0x00, 2, 2};
inline constexpr Protocol k27128{"27C128", 0x20, 0x28, 0xC0, 0x00, 2, 0};
inline constexpr Protocol k27256{"27C256", 0x20, 0x28, 0x80, 0x00, 3, 0};
inline constexpr Protocol k27512{"27C512", 0x20, 0x24, 0x00, 0x00, 4, 0};
inline constexpr Protocol k27010{"27C010", 0x40, 0x4C, 0x00, 0x04, 5, 0};
inline constexpr Protocol k27020{"27C020", 0x40, 0x4C, 0x00, 0x04, 5, 0};
inline constexpr Protocol k271024{"27C1024", 0x40, 0x4C, 0x00, 0x02, 6, 0};

using Steps = std::vector<std::pair<int, std::uint8_t>>;  // (k of base+k, value)

class PortDriver {
 public:
  PortDriver(platform::PortBus& bus, platform::VirtualClock& clock, std::uint16_t base = 0x280)
      : bus_(bus), clock_(clock), base_(base) {}

  void Out(int k, std::uint8_t v) { bus_.Out(static_cast<std::uint16_t>(base_ + k), v); }
  std::uint8_t In(int k) { return bus_.In(static_cast<std::uint16_t>(base_ + k)); }
  void Wait(unsigned units) { clock_.Advance(std::uint64_t{units} * 100'000); }
  void Run(const Steps& steps) {
    for (const auto& [k, v] : steps) Out(k, v);
  }

  void ResetCard() { Run({{4, 0}, {2, 0}, {3, 0}, {5, 0}}); }

  static std::uint8_t U(std::uint32_t a) { return static_cast<std::uint8_t>((a >> 16) & 0xFF); }

  // 8-bit form (16-bit form: addressHighSet 0).
  void PutAddress(const Protocol& p, std::uint32_t a) {
    Out(3, static_cast<std::uint8_t>(((a >> 8) & 0xFF) | p.addressHighSet));
    Out(2, static_cast<std::uint8_t>(a & 0xFF));
  }

  // Power up for reading, first address, read mode; gangSocket 0 = not gang.
  void StartRead(const Protocol& p, std::uint32_t start, int gangSocket = 0) {
    Out(5, p.powerIdle);
    Out(4, static_cast<std::uint8_t>(U(start) + p.controlBase + 0xC0));
    Wait(500);
    PutAddress(p, start);
    Wait(1000);
    if (gangSocket) {
      Out(6, static_cast<std::uint8_t>(0xFF - (1 << (gangSocket - 1))));
      Out(4, static_cast<std::uint8_t>(U(start) + p.controlBase + 0x20));
    } else {
      Out(4, static_cast<std::uint8_t>(U(start) + p.controlBase + 0x40));
      Out(4, static_cast<std::uint8_t>(U(start) + p.controlBase));
    }
    Wait(1000);
  }

  std::uint8_t ReadByte(const Protocol& p, std::uint32_t a, bool gang = false) {
    PutAddress(p, a);
    Out(4, static_cast<std::uint8_t>(U(a) + p.controlBase + (gang ? 0x20 : 0)));
    return In(1);
  }

  std::uint16_t ReadWord(const Protocol& p, std::uint32_t a) {
    PutAddress(p, a);
    Out(4, static_cast<std::uint8_t>(U(a) + p.controlBase));
    const std::uint8_t low = In(1);
    return static_cast<std::uint16_t>(low | In(7) << 8);
  }

  void PowerUpProgram(const Protocol& p, std::uint32_t start, bool gang = false, int vppCode = -1) {
    Out(5, static_cast<std::uint8_t>(p.powerProgram + (vppCode < 0 ? p.vppCode : vppCode)));
    Out(6, 0xFF);
    Out(4, static_cast<std::uint8_t>(U(start) + p.controlBase + 0xC0 + (gang ? 0x20 : 0)));
    Wait(5000);
    PutAddress(p, start);
    Wait(1000);
  }

  void PowerDownProgram(const Protocol& p, std::uint32_t start, bool gang = false) {
    Out(6, 0xFF);
    Out(4, static_cast<std::uint8_t>(U(start) + p.controlBase + 0xC0 + (gang ? 0x20 : 0)));
    Out(5, p.powerIdle);
    Wait(1000);
  }

  // Standard and 16-bit adapter sequences.
  static Steps Before(const Protocol& p, std::uint32_t a);
  static Steps PulseOn(const Protocol& p, std::uint32_t a);
  static Steps PulseOff(const Protocol& p, std::uint32_t a);
  static Steps After(const Protocol& p, std::uint32_t a);
  // Gang adapter sequences; s = 0xFF - socketMask.
  static Steps GangBefore(const Protocol& p);
  static Steps GangPulseOn(const Protocol& p, std::uint32_t a, std::uint8_t s);
  static Steps GangPulseOff(const Protocol& p, std::uint32_t a);
  static Steps GangAfter(const Protocol& p);

  // Data to the chip, then one pulse of units; the read-back value after it.
  std::uint16_t Pulse(const Protocol& p, std::uint32_t a, std::uint16_t data, unsigned units);

  // The whole adaptive routine for one location: pulses of t units up to the
  // limit n, the over-programming pulse, the final check. True when it took.
  bool ProgramLocation(const Protocol& p, std::uint32_t a, std::uint16_t data, unsigned t, unsigned n, unsigned factor);

 private:
  platform::PortBus& bus_;
  platform::VirtualClock& clock_;
  std::uint16_t base_;
};

// The GAL row protocol of one package's wiring.
struct GalWiring {
  std::uint8_t power;        // base+5 while a GAL is accessed
  std::uint8_t writeEnable;  // T on base+3
  bool twentyFourPin;        // 20V8 row-address wiring
};

inline constexpr GalWiring kGal16V8{0x11, 0x40, false};
inline constexpr GalWiring kGal20V8{0x2D, 0x20, true};

class GalDriver {
 public:
  GalDriver(PortDriver& ports, const GalWiring& wiring) : ports_(ports), w_(wiring) {}

  // The row-address byte for base+2 and the control base c of row r.
  static std::pair<std::uint8_t, std::uint8_t> RowAddress(const GalWiring& w, int row);
  static int RowBits(int row) { return row == 60 ? 82 : 64; }

  void PowerUp();
  void PowerDown();
  // The row's bits as shifted out (one char '0' or '1' each).
  std::string ReadRow(int row);
  // Shifts bits in and strobes for strobeUnits; withT false leaves the write
  // enable off.
  void WriteRow(int row, const std::string& bits, unsigned strobeUnits = 100, bool withT = true);
  void Erase(unsigned strobeUnits = 100);

 private:
  PortDriver& ports_;
  GalWiring w_;
};

}  // namespace vk::sim::test
