#pragma once
// The EPROM adapters: standard (one 32-pin socket), gang (eight 32-pin sockets
// on shared lines, each with its own enable) and 16-bit (one 40-pin socket).
// The card's latches drive the socket lines; each chip reacts to its pins:
//
//   base+2, base+3   address lines A0..A15 (28-pin PGM is the A14 line, 28-pin
//                    VPP the A15 line, 2716 VPP the A11 line)
//   base+4 bits 0,1  A16, A17 (16-bit socket: bit 1 is PGM)
//   base+4 bit 2     PGM of the 32-pin chips
//   base+4 bit 3     programming voltage on
//   base+4 bit 4     data latch base+0 drives the data lines
//   base+4 bit 5     gang: socket enables active; 16-bit: base+6 drives D8..D15
//   base+4 bit 6, 7  OE and CE lines
//   base+5 bits 4..6 supply on the 24-, 28- or 32/40-pin position
//   base+5 bits 2,3  where the programming voltage goes: A11 line (none),
//                    OE line (0x04), A15 line (0x08), VPP pin (0x0C)
//   base+5 bits 0,1  programming voltage 12.5 V (0), 21 V (2), 25 V (3)
//   base+6           gang: socket enables (bit i low enables socket i+1)
//
// On the gang adapter a socket's CE is low when its enable is low; in 2716
// mode (24-pin supply, voltage on pin 21) the data strobe turns the enables
// into the 2716's active-high program pulse of the enabled sockets.
// A pulse reaches a cell when it lasts at least kMinPulseNs at the chip's own
// programming voltage; shorter ones are lost in the switching.
//
// That 2716 frame breaks two rules by its wiring, and the checks mark these
// breaks accepted: setup-hold where the data strobe alone starts or ends the
// pulse (the data reach the lines in the very write), and pulse-length for a
// pulse too short to reach a cell that the enables start or end (every
// socket is enabled for the one access until the selected ones' enables
// follow). Any other break there is reported as ever.
//
// The pins of every socket are decoded from the latches when a port that
// drives them changes and kept until the next such change; reads and writes
// that change nothing use them as they are. The same decoding feeds the
// electrical checks (sim/electrical_log.h). The accesses of a read pass (an
// unchanged latch, a new A0..A7 while nothing is programmed, a data read)
// are inline, so that the card calls them without a call of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sim/adapter_model.h"
#include "sim/card_config.h"
#include "sim/electrical_log.h"
#include "sim/eprom_chip.h"
#include "sim/pending_contents.h"
#include "sim/pulse_history.h"

namespace vk::sim {

constexpr std::uint64_t kMinPulseNs = 50'000;

class EpromAdapter final : public AdapterModel {
 public:
  // The chip's view of the socket lines.
  struct ChipPins {
    bool powered = false;      // its supply position is on
    bool vppAtChip = false;    // the programming voltage reaches one of its pins
    bool vppAtVppPin = false;  // ... its VPP pin
    bool output = false;       // drives the data lines
    bool programMode = false;  // VPP at its VPP pin and the control pins in the programming state
    bool program = false;      // programMode at its own voltage: cells take charge
    std::uint32_t address = 0;
  };

  struct Socket {
    std::unique_ptr<EpromChip> chip;  // nullptr: empty
    bool fails = false;               // pulses never reach it
    std::string contentsPath;         // "" = kept in memory only
    PendingContents pending;          // the contents as they stand, beside the file
    bool pendingFailed = false;       // it could not be made: no new try until the next save
    ChipPins pins;                    // as decoded at the last change
    std::uint32_t addressMask = 0;    // the chip's cells - 1
    // The pulse in progress as the chip takes it.
    bool pulsing = false;
    std::uint64_t pulseStartNs = 0;
    std::uint32_t pulseAddress = 0;
    std::uint16_t pulseData = 0;
    // The programming pulse in progress as the checks see it (whatever its voltage).
    bool checking = false;
    std::uint64_t checkStartNs = 0;
    std::uint32_t checkAddress = 0;
    std::uint16_t checkData = 0;
    std::uint8_t checkPower = 0;
    int checkStartPort = 0;  // the port k whose write started it
    PulseHistory history;    // the pulses of the location, judged per algorithm
  };

  EpromAdapter(AdapterKind kind, std::vector<Socket> sockets, ElectricalLog& log);
  ~EpromAdapter() override;

  void Write(int k, std::uint8_t value) override {
    if (k == 1 || k == 7) return;  // input ports
    if (latch_[static_cast<std::size_t>(k)] == value) return;
    if (k == 2 && lowAddressOnly_) {
      latch_[2] = value;
      for (Socket& s : sockets_) s.pins.address = ((s.pins.address & ~0xFFu) | value) & s.addressMask;
      return;
    }
    WriteChanged(k, value);
  }
  std::uint8_t Read(int k) override {
    if (k != 1) return ReadIdentification(k);
    // Everything that drives the data lines at once: a wired AND.
    std::uint16_t value = (latch_[4] & 0x10) ? latch_[0] : 0xFF;
    for (Socket& s : sockets_)
      if (s.pins.output) value &= s.chip->Output(s.pins.address);
    return static_cast<std::uint8_t>(value);
  }
  bool SaveContents() override;
  void SaveContentsFromSignal() const override;

  // Socket 1 .. count.
  Socket& socket(int n) { return sockets_[static_cast<std::size_t>(n - 1)]; }
  int socketCount() const { return static_cast<int>(sockets_.size()); }

 private:
  void WriteChanged(int k, std::uint8_t value);
  std::uint8_t ReadIdentification(int k);
  ChipPins Pins(const EpromChip& chip, int index) const;
  std::uint16_t BusData() const;
  // Decodes the pins again (decode) or only takes new data lines, then lets
  // the chips and the checks react.
  void Update(bool decode, std::uint16_t dataBefore, std::uint8_t powerBefore);
  void EndPulse(Socket& socket, std::uint64_t now);
  // A cell changed: into the pending contents (made with the first change).
  void KeepPending(Socket& socket, std::uint32_t address);
  class LazyNow;
  void Check(Socket& s, int number, const ChipPins& before, std::uint16_t chipData, std::uint16_t chipDataBefore,
             std::uint8_t powerBefore);
  // The card drives the chip's data lines (D0..D7, and D8..D15 of a wide chip).
  bool DrivesData(const EpromChip& chip) const;

  AdapterKind kind_;
  std::vector<Socket> sockets_;
  ElectricalLog& log_;
  std::array<std::uint8_t, 8> latch_{};
  // The write being judged: its port k and the control latch before it.
  int access_ = 0;
  std::uint8_t controlBefore_ = 0;
  std::uint16_t busData_ = 0xFFFF;
  // A0..A7 alone switch no mode, and with the programming voltage off and the
  // data lines not driven no rule looks at them: the kept pins only follow.
  bool lowAddressOnly_ = true;
};

}  // namespace vk::sim
