#include "sim/eprom_adapter.h"

#include "sim/contents_file.h"

namespace vk::sim {

EpromAdapter::EpromAdapter(AdapterKind kind, std::vector<Socket> sockets) : kind_(kind), sockets_(std::move(sockets)) {}

EpromAdapter::~EpromAdapter() { SaveContents(); }

EpromAdapter::ChipPins EpromAdapter::Pins(const EpromChip& chip, int index) const {
  const std::uint8_t c = latch_[4];
  const std::uint8_t p = latch_[5];
  const ChipKind& kind = chip.kind();
  bool powered = false;
  switch (kind.package) {
    case Package::Dip24: powered = p & 0x10; break;
    case Package::Dip28: powered = p & 0x20; break;
    case Package::Dip32:
    case Package::Dip40: powered = p & 0x40; break;
    case Package::Gal20:
    case Package::Gal24: break;
  }
  if (!powered) return {};

  const bool vppOn = c & 0x08;
  const std::uint8_t route = p & 0x0C;
  std::uint32_t lines = latch_[2] | static_cast<std::uint32_t>(latch_[3]) << 8;
  if (kind_ != AdapterKind::Wide16) lines |= static_cast<std::uint32_t>(c & 0x03) << 16;
  // The switched voltage overrides the logic level of the line it is put on.
  if (vppOn && route == 0x00) lines |= 1u << 11;
  if (vppOn && route == 0x08) lines |= 1u << 15;
  const bool oeHigh = (c & 0x40) || (vppOn && route == 0x04);
  bool ceHigh = c & 0x80;
  if (kind_ == AdapterKind::Gang) {
    const bool enabled = (c & 0x20) && !((latch_[6] >> index) & 1);
    if ((p & 0x7C) == 0x10 && (c & 0x30) == 0x30)
      ceHigh = enabled;
    else
      ceHigh = ceHigh || !enabled;
  }

  ChipPins pins;
  bool vpp = false;
  switch (kind.family) {
    case PinFamily::Nmos2716:
      vpp = vppOn && route == 0x00;
      pins.program = vpp && ceHigh && oeHigh;
      pins.output = !ceHigh && !oeHigh;
      break;
    case PinFamily::OeVpp:
      vpp = vppOn && route == 0x04;
      pins.program = vpp && !ceHigh;
      pins.output = !vpp && !ceHigh && !oeHigh;
      break;
    case PinFamily::PgmPin28: {
      vpp = vppOn && route == 0x08;
      const bool pgmHigh = lines & (1u << 14);
      pins.program = vpp && !ceHigh && oeHigh && !pgmHigh;
      pins.output = !ceHigh && !oeHigh && pgmHigh;
      break;
    }
    case PinFamily::CeProgram:
      vpp = vppOn && route == 0x08;
      pins.program = vpp && !ceHigh && oeHigh;
      // With the programming voltage on, OE alone enables the outputs (verify).
      pins.output = vpp ? !oeHigh : (!ceHigh && !oeHigh);
      break;
    case PinFamily::PgmPin32: {
      vpp = vppOn && route == 0x0C;
      const bool pgmHigh = kind.package == Package::Dip40 ? (c & 0x02) : (c & 0x04);
      pins.program = vpp && !ceHigh && oeHigh && !pgmHigh;
      pins.output = !ceHigh && !oeHigh && (pgmHigh || !vpp);
      break;
    }
    case PinFamily::Gal: break;
  }
  pins.program = pins.program && (p & 0x03) == static_cast<std::uint8_t>(kind.vpp);
  pins.address = lines & (kind.cells - 1);
  return pins;
}

std::uint16_t EpromAdapter::BusData() const {
  const std::uint8_t c = latch_[4];
  std::uint16_t data = (c & 0x10) ? latch_[0] : 0xFF;
  if (kind_ == AdapterKind::Wide16) data |= static_cast<std::uint16_t>((c & 0x20) ? latch_[6] : 0xFF) << 8;
  return data;
}

void EpromAdapter::Write(int k, std::uint8_t value) {
  if (k == 1 || k == 7) return;  // input ports
  latch_[static_cast<std::size_t>(k)] = value;
  if ((latch_[4] & 0x08) || anyPulsing_) TrackPulses();
}

void EpromAdapter::TrackPulses() {
  platform::Clock& clock = platform::ActiveClock();
  std::uint64_t now = 0;
  bool haveNow = false;
  auto Now = [&] {
    if (!haveNow) now = clock.NowNs(), haveNow = true;
    return now;
  };
  const std::uint16_t data = BusData();
  anyPulsing_ = false;
  for (std::size_t i = 0; i < sockets_.size(); ++i) {
    Socket& s = sockets_[i];
    if (!s.chip) continue;
    const ChipPins pins = Pins(*s.chip, static_cast<int>(i));
    const bool on = pins.program && !s.fails;
    const std::uint16_t chipData = data & s.chip->erasedValue();
    if (s.pulsing && (!on || pins.address != s.pulseAddress || chipData != s.pulseData)) EndPulse(s, Now());
    if (on && !s.pulsing) {
      s.pulsing = true;
      s.pulseStartNs = Now();
      s.pulseAddress = pins.address;
      s.pulseData = chipData;
    }
    anyPulsing_ = anyPulsing_ || s.pulsing;
  }
}

void EpromAdapter::EndPulse(Socket& s, std::uint64_t now) {
  s.pulsing = false;
  const std::uint64_t duration = now - s.pulseStartNs;
  if (duration >= kMinPulseNs) s.chip->Pulse(s.pulseAddress, s.pulseData, duration);
}

std::uint8_t EpromAdapter::Read(int k) {
  if (k == 1) {
    // Everything that drives the data lines at once: a wired AND.
    std::uint16_t value = (latch_[4] & 0x10) ? latch_[0] : 0xFF;
    for (std::size_t i = 0; i < sockets_.size(); ++i) {
      EpromChip* chip = sockets_[i].chip.get();
      if (!chip) continue;
      const ChipPins pins = Pins(*chip, static_cast<int>(i));
      if (pins.output) value &= chip->Output(pins.address);
    }
    return static_cast<std::uint8_t>(value);
  }
  if (k != 7) return 0xFF;
  switch (kind_) {
    case AdapterKind::Gang: return 0x00;
    case AdapterKind::Wide16: {
      // The lines D8..D15 are pulled to the identification pattern; whatever
      // drives them wins.
      bool driven = false;
      std::uint8_t value = 0xFF;
      if (latch_[4] & 0x20) value &= latch_[6], driven = true;
      if (EpromChip* chip = sockets_[0].chip.get()) {
        const ChipPins pins = Pins(*chip, 0);
        if (pins.output) value &= static_cast<std::uint8_t>(chip->Repeat(pins.address) >> 8), driven = true;
      }
      return driven ? value : 0xFD;
    }
    default: return 0xFE;
  }
}

void EpromAdapter::SaveContents() {
  for (Socket& s : sockets_)
    if (s.chip && s.chip->dirty() && !s.contentsPath.empty() && WriteEpromImage(s.contentsPath, *s.chip))
      s.chip->MarkSaved();
}

}  // namespace vk::sim
