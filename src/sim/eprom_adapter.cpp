#include "sim/eprom_adapter.h"

#include "sim/contents_file.h"

namespace vk::sim {

namespace {

// Where base+5 bits 2, 3 put the programming voltage.
constexpr std::uint8_t kRouteA11 = 0x00, kRouteOe = 0x04, kRouteA15 = 0x08, kRouteVppPin = 0x0C;

// Whether a routed line ends at a pin of a chip of that package: the smaller
// packages sit at the bottom of the 32-pin socket, so the socket's pin 1 (the
// VPP pin) reaches only 32- and 40-pin chips and the A15 line (socket pin 3,
// a 28-pin chip's pin 1) misses the 24-pin chips.
bool Reaches(Package package, std::uint8_t route) {
  switch (package) {
    case Package::Dip24: return route == kRouteA11 || route == kRouteOe;
    case Package::Dip28: return route != kRouteVppPin;
    default: return true;
  }
}

// The route that ends at the family's VPP pin.
std::uint8_t VppRoute(PinFamily family) {
  // PgmPin32 and Gal take the default; a GAL package is never powered here, so its route starts no
  // pulse.
  switch (family) {
    case PinFamily::Nmos2716: return kRouteA11;
    case PinFamily::OeVpp: return kRouteOe;
    case PinFamily::PgmPin28:
    case PinFamily::CeProgram: return kRouteA15;
    default: return kRouteVppPin;
  }
}

}  // namespace

// The clock is read at most once per access, and only when a pulse starts or ends.
class EpromAdapter::LazyNow {
 public:
  explicit LazyNow(platform::Clock& clock) : clock_(clock) {}
  // One instance serves all sockets of an access, so a pulse that ends and one that starts there
  // share the same instant.
  std::uint64_t operator()() {
    if (!have_) now_ = clock_.NowNs(), have_ = true;
    return now_;
  }

 private:
  platform::Clock& clock_;
  std::uint64_t now_ = 0;
  bool have_ = false;
};

EpromAdapter::EpromAdapter(AdapterKind kind, std::vector<Socket> sockets, ElectricalLog& log)
    : kind_(kind), sockets_(std::move(sockets)), log_(log) {
  for (std::size_t i = 0; i < sockets_.size(); ++i) {
    Socket& s = sockets_[i];
    if (!s.chip) continue;
    // Decoded with all latches at zero, so the first change has valid pins to compare with. The
    // mask needs a cell count that is a power of two.
    s.pins = Pins(*s.chip, static_cast<int>(i));
    s.addressMask = s.chip->kind().cells - 1;
  }
  busData_ = BusData();
}

EpromAdapter::~EpromAdapter() { SaveContents(); }

EpromAdapter::ChipPins EpromAdapter::Pins(const EpromChip& chip, int index) const {
  const std::uint8_t c = latch_[4];
  const std::uint8_t p = latch_[5];
  const ChipKind& kind = chip.kind();
  ChipPins pins;
  switch (kind.package) {
    case Package::Dip24: pins.powered = p & 0x10; break;
    case Package::Dip28: pins.powered = p & 0x20; break;
    case Package::Dip32:
    case Package::Dip40: pins.powered = p & 0x40; break;
    case Package::Gal20:
    case Package::Gal24: break;
  }
  const bool vppOn = c & 0x08;
  const std::uint8_t route = p & 0x0C;
  pins.vppAtChip = vppOn && Reaches(kind.package, route);
  pins.vppAtVppPin = vppOn && route == VppRoute(kind.family);
  std::uint32_t lines = latch_[2] | static_cast<std::uint32_t>(latch_[3]) << 8;
  if (kind_ != AdapterKind::Wide16) lines |= static_cast<std::uint32_t>(c & 0x03) << 16;
  // The switched voltage overrides the logic level of the line it is put on.
  if (vppOn && route == kRouteA11) lines |= 1u << 11;
  if (vppOn && route == kRouteA15) lines |= 1u << 15;
  pins.address = lines & (kind.cells - 1);
  if (!pins.powered) return pins;

  const bool oeHigh = (c & 0x40) || (vppOn && route == kRouteOe);
  bool ceHigh = c & 0x80;
  if (kind_ == AdapterKind::Gang) {
    const bool enabled = (c & 0x20) && !((latch_[6] >> index) & 1);
    if ((p & 0x7C) == 0x10 && (c & 0x30) == 0x30)
      ceHigh = enabled;
    else
      ceHigh = ceHigh || !enabled;
  }

  const bool vpp = pins.vppAtVppPin;
  switch (kind.family) {
    case PinFamily::Nmos2716:
      pins.programMode = vpp && ceHigh && oeHigh;
      pins.output = !ceHigh && !oeHigh;
      break;
    case PinFamily::OeVpp:
      pins.programMode = vpp && !ceHigh;
      pins.output = !vpp && !ceHigh && !oeHigh;
      break;
    case PinFamily::PgmPin28: {
      const bool pgmHigh = lines & (1u << 14);
      pins.programMode = vpp && !ceHigh && oeHigh && !pgmHigh;
      pins.output = !ceHigh && !oeHigh && pgmHigh;
      break;
    }
    case PinFamily::CeProgram:
      pins.programMode = vpp && !ceHigh && oeHigh;
      // With the programming voltage on, OE alone enables the outputs (verify).
      pins.output = vpp ? !oeHigh : (!ceHigh && !oeHigh);
      break;
    case PinFamily::PgmPin32: {
      const bool pgmHigh = kind.package == Package::Dip40 ? (c & 0x02) : (c & 0x04);
      pins.programMode = vpp && !ceHigh && oeHigh && !pgmHigh;
      // OE low enables the outputs whatever PGM does: programming needs OE high.
      pins.output = !ceHigh && !oeHigh;
      break;
    }
    case PinFamily::Gal: break;
  }
  pins.program = pins.programMode && (p & 0x03) == static_cast<std::uint8_t>(kind.vpp);
  return pins;
}

std::uint16_t EpromAdapter::BusData() const {
  const std::uint8_t c = latch_[4];
  // Undriven lines read as ones. On the 16-bit adapter, 0x34 in base+0 and 0x12 in base+6 give
  // 0x1234 with both drive bits set, 0xFF34 with only bit 4.
  std::uint16_t data = (c & 0x10) ? latch_[0] : 0xFF;
  if (kind_ == AdapterKind::Wide16) data |= static_cast<std::uint16_t>((c & 0x20) ? latch_[6] : 0xFF) << 8;
  return data;
}

bool EpromAdapter::DrivesData(const EpromChip& chip) const {
  const std::uint8_t c = latch_[4];
  return (c & 0x10) || (kind_ == AdapterKind::Wide16 && chip.kind().wide && (c & 0x20));
}

void EpromAdapter::WriteChanged(int k, std::uint8_t value) {
  const std::uint8_t powerBefore = latch_[5];
  access_ = k;
  controlBefore_ = latch_[4];
  latch_[static_cast<std::size_t>(k)] = value;
  const std::uint8_t c = latch_[4];
  lowAddressOnly_ = !(c & 0x18) && !(kind_ == AdapterKind::Wide16 && (c & 0x20));
  const std::uint16_t dataBefore = busData_;
  busData_ = BusData();
  // The data latch drives no pin of its own: it matters only when it reaches the lines.
  if (k == 0 && busData_ == dataBefore) return;
  Update(k != 0, dataBefore, powerBefore);
}

void EpromAdapter::Update(bool decode, std::uint16_t dataBefore, std::uint8_t powerBefore) {
  LazyNow now(platform::ActiveClock());
  for (std::size_t i = 0; i < sockets_.size(); ++i) {
    Socket& s = sockets_[i];
    if (!s.chip) continue;
    const ChipPins before = s.pins;
    if (decode) s.pins = Pins(*s.chip, static_cast<int>(i));
    const std::uint16_t mask = s.chip->erasedValue();
    const std::uint16_t chipData = busData_ & mask;

    const bool on = s.pins.program && !s.fails;
    if (s.pulsing && (!on || s.pins.address != s.pulseAddress || chipData != s.pulseData)) EndPulse(s, now());
    if (on && !s.pulsing) {
      s.pulsing = true;
      s.pulseStartNs = now();
      s.pulseAddress = s.pins.address;
      s.pulseData = chipData;
    }
    Check(s, static_cast<int>(i) + 1, before, chipData, dataBefore & mask, powerBefore);
  }
}

void EpromAdapter::EndPulse(Socket& s, std::uint64_t now) {
  s.pulsing = false;
  const std::uint64_t duration = now - s.pulseStartNs;
  if (duration < kMinPulseNs) return;
  // The pins are already decoded for the new state, so the cell is found through the address kept
  // at the pulse's start. Comparing its value before and after keeps pulses that change nothing
  // out of the pending copy.
  const std::uint16_t before = s.chip->Cell(s.pulseAddress);
  s.chip->Pulse(s.pulseAddress, s.pulseData, duration);
  if (s.chip->Cell(s.pulseAddress) != before && !s.contentsPath.empty()) KeepPending(s, s.pulseAddress);
}

void EpromAdapter::KeepPending(Socket& s, std::uint32_t address) {
  if (!s.pending.active()) {
    // The new file holds the whole chip, this cell included.
    if (!s.pendingFailed) {
      s.pendingFailed = !BeginPendingContents(s.pending, s.contentsPath, EpromImageBytes(*s.chip));
      if (s.pendingFailed) NotePendingFailure(s.contentsPath);
    }
    return;
  }
  const std::uint16_t value = s.chip->Cell(address);
  if (!s.chip->kind().wide) {
    s.pending.Put(address, static_cast<std::uint8_t>(value));
    return;
  }
  s.pending.Put(std::size_t{address} * 2, static_cast<std::uint8_t>(value & 0xFF));
  s.pending.Put(std::size_t{address} * 2 + 1, static_cast<std::uint8_t>(value >> 8));
}

void EpromAdapter::Check(Socket& s, int number, const ChipPins& before, std::uint16_t chipData,
                         std::uint16_t chipDataBefore, std::uint8_t powerBefore) {
  const ChipPins& p = s.pins;
  const ChipRatings& rated = s.chip->kind().ratings;
  const std::uint8_t power = latch_[5];
  const std::uint32_t at = p.address;
  // Every rule the voltage breaks: an unpowered chip, the wrong pin, too high a level.
  if (p.vppAtChip) {
    if ((power & 0x70) == 0)
      log_.Record(Rule::SupplyOrder, number, at);
    else if (!p.powered)
      log_.Record(Rule::DisabledSocket, number, at);
    if (!p.vppAtVppPin) log_.Record(Rule::VppPin, number, at);
    if (VppDecivolts(power & 0x03) > VppDecivolts(rated.maxVppCode)) log_.Record(Rule::VppLevel, number, at);
  }
  if (p.powered && (power & 0x80) && !rated.vcc6) log_.Record(Rule::VccLevel, number, at);
  if (p.output && DrivesData(*s.chip)) log_.Record(Rule::Contention, number, at);

  // The inputs a pulse needs steady: address, data and the power port (levels and routes).
  const bool inputsMoved = before.address != at || chipDataBefore != chipData || powerBefore != power;
  const bool gang2716 = kind_ == AdapterKind::Gang && (power & 0x7C) == 0x10;
  // Only the data strobe switched: the data move with the pulse, as the gang 2716 frame is wired.
  const bool strobeFrame = gang2716 && access_ == 4 && (controlBefore_ ^ latch_[4]) == 0x10;
  if (s.checking) {
    if (!p.programMode) {
      s.checking = false;
      const std::uint64_t length = log_.JudgedNowNs() - s.checkStartNs;
      if (!s.history.Judge(rated.pulses, s.checkAddress, s.checkData, length, log_.pulseSlackNs())) {
        const bool enableGlitch = gang2716 && length < kMinPulseNs && (s.checkStartPort == 6 || access_ == 6);
        log_.Record(Rule::PulseLength, number, s.checkAddress, length, enableGlitch);
      }
      if (inputsMoved) log_.Record(Rule::SetupHold, number, s.checkAddress, 0, strobeFrame);
    } else if (at != s.checkAddress || chipData != s.checkData || power != s.checkPower) {
      log_.Record(Rule::UnstableInput, number, s.checkAddress);
      s.checkAddress = at;
      s.checkData = chipData;
      s.checkPower = power;
    }
  } else if (p.programMode && !s.fails) {
    // (A pulse that never reaches the chip breaks no pulse rule.)
    s.checking = true;
    s.checkStartNs = log_.JudgedNowNs();
    s.checkAddress = at;
    s.checkData = chipData;
    s.checkPower = power;
    s.checkStartPort = access_;
    if (inputsMoved) log_.Record(Rule::SetupHold, number, at, 0, strobeFrame);
  }
  if (p.output) s.history.ReadBack(at, s.chip->Cell(at));
}

std::uint8_t EpromAdapter::ReadIdentification(int k) {
  if (k != 7) return 0xFF;
  switch (kind_) {
    case AdapterKind::Gang: return 0x00;
    case AdapterKind::Wide16: {
      // The lines D8..D15 are pulled to the identification pattern; whatever
      // drives them wins.
      bool driven = false;
      std::uint8_t value = 0xFF;
      // Several drivers combine as a wired AND: 0xF0 from the latch and 0x3C from the chip read as
      // 0x30.
      if (latch_[4] & 0x20) value &= latch_[6], driven = true;
      const Socket& s = sockets_[0];
      // Repeat leaves the alternation of an unstable cell alone, so both bytes of a word come from
      // the same read.
      if (s.chip && s.pins.output)
        value &= static_cast<std::uint8_t>(s.chip->Repeat(s.pins.address) >> 8), driven = true;
      return driven ? value : 0xFD;
    }
    default: return 0xFE;
  }
}

bool EpromAdapter::SaveContents() {
  bool ok = true;
  for (Socket& s : sockets_) {
    // Sockets are handled independently: a failed one stays dirty for the next call while the rest
    // are still saved.
    if (!s.chip || !s.chip->dirty() || s.contentsPath.empty()) continue;
    bool saved;
    if (s.pending.active()) {
      // Cells preloaded or erased outside a pulse are in the chip only.
      s.pending.Refresh(EpromImageBytes(*s.chip));
      saved = s.pending.Commit();
    } else {
      saved = WriteEpromImage(s.contentsPath, *s.chip);
    }
    // Lets the next changed cell try again to make a pending copy.
    s.pendingFailed = false;
    if (saved)
      s.chip->MarkSaved();
    else
      ok = false;
  }
  return ok;
}

void EpromAdapter::SaveContentsFromSignal() const {
  // Builds no image from the chips; it relies on KeepPending having followed each cell changed by
  // a pulse.
  for (const Socket& s : sockets_) s.pending.CommitFromSignal();
}

}  // namespace vk::sim
