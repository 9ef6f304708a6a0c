/*
 * Turns the console's EPROM and GAL routines into ordered port writes. For EPROMs, step lists
 * chosen by the protocol's algorithm number are played in order: Before once, then PulseOn, a wait
 * and PulseOff for each pulse, and After at the end. The gang lists play the same parts, with a
 * socket mask on port 6. GAL rows are shifted serially over port 3 with the row address on ports 2
 * and 3, between PowerUp and PowerDown. Waits count in units of 0.1 ms.
 */
#include "port_sequences.h"

namespace vk::sim::test {

namespace {

std::uint8_t B(unsigned v) { return static_cast<std::uint8_t>(v & 0xFF); }
// The pulse value keeps the high address byte and forces bit 7 on, so the address does not move
// during the pulse: 0x1234 gives 0x92. HRest puts addressHighSet in place of that bit.
std::uint8_t HPulse(std::uint32_t a) { return B(((a >> 8) & 0xFF) | 0x80); }
std::uint8_t HRest(const Protocol& p, std::uint32_t a) { return B(((a >> 8) & 0xFF) | p.addressHighSet); }

}  // namespace

Steps PortDriver::Before(const Protocol& p, std::uint32_t a) {
  const unsigned u = U(a), cb = p.controlBase;
  switch (p.algorithm) {
    case 1:
    case 2: return {{4, 0x48}};
    case 3: return {{4, 0xC8}};
    case 4: return {};
    case 5: return {{4, B(cb + 0x48)}};
    default: return {{4, B(u + cb + 0x48)}};
  }
}

// The voltage bit 0x08 and the other levels are set up first, and the last write starts the pulse.
// Algorithm 1 raises bit 7 for it, 3 and 4 drop bit 7, 2 uses port 3, and 5 and 6 take controlBase
// out.
Steps PortDriver::PulseOn(const Protocol& p, std::uint32_t a) {
  const unsigned u = U(a), cb = p.controlBase;
  switch (p.algorithm) {
    case 1: return {{4, 0x48}, {4, 0x58}, {4, 0xD8}};
    case 2: return {{4, 0x48}, {4, 0x58}, {3, HPulse(a)}};
    case 3: return {{4, 0xC8}, {4, 0xD8}, {4, 0x58}};
    case 4: return {{4, 0x80}, {4, 0x98}, {4, 0x18}};
    case 5: return {{4, B(u + cb + 0x48)}, {4, B(u + cb + 0x58)}, {4, B(u + 0x58)}};
    default: return {{4, B(u + cb + 0x48)}, {4, B(u + cb + 0x78)}, {4, B(u + 0x78)}};
  }
}

// Undoes PulseOn in reverse: the first write ends the pulse before the other levels change. The
// last write leaves the chip ready to be read back.
Steps PortDriver::PulseOff(const Protocol& p, std::uint32_t a) {
  const unsigned u = U(a), cb = p.controlBase;
  switch (p.algorithm) {
    case 1: return {{4, 0x58}, {4, 0x48}, {4, 0x08}};
    case 2: return {{3, HRest(p, a)}, {4, 0x48}, {4, 0x08}};
    case 3: return {{4, 0xD8}, {4, 0xC8}, {4, 0x88}};
    case 4: return {{4, 0x98}, {4, 0x80}, {4, 0x00}};
    case 5: return {{4, B(u + cb + 0x58)}, {4, B(u + cb + 0x48)}, {4, B(u + cb + 0x08)}};
    default: return {{4, B(u + cb + 0x78)}, {4, B(u + cb + 0x48)}, {4, B(u + cb + 0x08)}};
  }
}

// For algorithms 4 and 6 this differs from the last value of PulseOff (0x00 becomes 0x80 for 4),
// so a read-back has to come before it.
Steps PortDriver::After(const Protocol& p, std::uint32_t a) {
  const unsigned u = U(a), cb = p.controlBase;
  switch (p.algorithm) {
    case 1:
    case 2: return {{4, 0x08}};
    case 3: return {{4, 0x88}};
    case 4: return {{4, 0x80}};
    case 5: return {{4, B(u + cb + 0x08)}};
    default: return {{4, B(u + cb + 0x48)}};
  }
}

Steps PortDriver::GangBefore(const Protocol& p) {
  switch (p.algorithm) {
    case 1: return {{6, 0x00}, {4, 0x60}};
    case 2:
    case 3: return {{4, 0x68}};
    default: return {};
  }
}

// In s a clear bit selects a socket: 0xFE is socket 1 alone. The port 4 values keep bit 5 set,
// without which the socket enables are off.
Steps PortDriver::GangPulseOn(const Protocol& p, std::uint32_t a, std::uint8_t s) {
  const unsigned u = U(a), cb = p.controlBase;
  switch (p.algorithm) {
    case 1: return {{4, 0x60}, {6, 0x00}, {4, 0x68}, {4, 0x78}, {6, s}};
    case 2: return {{4, 0x68}, {4, 0x78}, {6, s}, {3, HPulse(a)}};
    case 3: return {{4, 0x68}, {4, 0x78}, {6, s}};
    case 4: return {{4, 0x28}, {4, 0x38}, {6, s}};
    default: return {{4, B(u + cb + 0x68)}, {4, B(u + cb + 0x78)}, {6, s}, {4, B(u + 0x78)}};
  }
}

// Ends with port 6 at 0xFF, no socket selected, and bit 5 of port 4 still set, so the caller can
// then enable and read the sockets one by one.
Steps PortDriver::GangPulseOff(const Protocol& p, std::uint32_t a) {
  const unsigned u = U(a), cb = p.controlBase;
  switch (p.algorithm) {
    case 1: return {{6, 0x00}, {4, 0x78}, {4, 0x68}, {4, 0x60}, {6, 0xFF}, {4, 0x20}};
    case 2: return {{3, HRest(p, a)}, {6, 0xFF}, {4, 0x68}, {4, 0x28}};
    case 3: return {{6, 0xFF}, {4, 0x78}, {4, 0x68}, {4, 0x60}, {4, 0x20}};
    case 4: return {{6, 0xFF}, {4, 0x28}, {4, 0x20}};
    default:
      return {{4, B(u + cb + 0x78)}, {6, 0xFF}, {4, B(u + cb + 0x68)}, {4, B(u + cb + 0x28)}, {4, B(u + cb + 0x20)}};
  }
}

Steps PortDriver::GangAfter(const Protocol& p) {
  switch (p.algorithm) {
    case 1: return {{6, 0xFF}, {4, 0x60}};
    case 2: return {{6, 0xFF}};
    case 3: return {{6, 0xFF}, {4, 0x60}};
    default: return {{6, 0xFF}, {4, 0x60}};
  }
}

// Gives one pulse without retry and returns what the chip shows afterwards. The caller runs Before
// and After itself.
std::uint16_t PortDriver::Pulse(const Protocol& p, std::uint32_t a, std::uint16_t data, unsigned units) {
  PutAddress(p, a);
  Out(0, static_cast<std::uint8_t>(data & 0xFF));
  if (p.algorithm == 6) Out(6, static_cast<std::uint8_t>(data >> 8));
  Run(PulseOn(p, a));
  Wait(units);
  Run(PulseOff(p, a));
  Wait(1);
  const std::uint8_t low = In(1);
  return p.algorithm == 6 ? static_cast<std::uint16_t>(low | In(7) << 8) : low;
}

// Pulses of t units are repeated until the data reads back or n have been given. n must be at
// least 1, and for the 8-bit kinds data must fit in a byte, as only the low byte is compared.
bool PortDriver::ProgramLocation(const Protocol& p, std::uint32_t a, std::uint16_t data, unsigned t, unsigned n,
                                 unsigned factor) {
  PutAddress(p, a);
  Out(0, static_cast<std::uint8_t>(data & 0xFF));
  if (p.algorithm == 6) Out(6, static_cast<std::uint8_t>(data >> 8));
  auto readBack = [&]() -> std::uint16_t {
    const std::uint8_t low = In(1);
    return p.algorithm == 6 ? static_cast<std::uint16_t>(low | In(7) << 8) : low;
  };
  unsigned count = 0;
  for (;;) {
    Run(PulseOn(p, a));
    Wait(t);
    Run(PulseOff(p, a));
    ++count;
    Wait(1);
    // The n-th pulse is not checked here; the read after the over-programming pulse decides.
    if (count == n) break;
    if (readBack() == data) break;
  }
  // Scales with the pulses used: t = 10, factor 3 and 4 pulses give one of 120 units, 12 ms. A
  // factor of 0 skips it. A location that used up all n pulses gets it too.
  const unsigned over = t * factor;
  if (over > 0) {
    Run(PulseOn(p, a));
    Wait(count * over);
    Run(PulseOff(p, a));
    Wait(1);
  }
  const std::uint16_t value = readBack();
  Run(After(p, a));
  return value == data;
}

// Scatters row bits 0 to 5 over port 2 (first) and port 3 (second). Row 5 has bits 0 and 2 set:
// the 16V8 wiring gives 0x41 and 0x10, the 24-pin wiring 0x04 and 0x48.
std::pair<std::uint8_t, std::uint8_t> GalDriver::RowAddress(const GalWiring& w, int r) {
  auto bit = [r](int n, int at) { return static_cast<unsigned>(((r >> n) & 1) << at); };
  if (!w.twentyFourPin) return {B(0x01 | bit(1, 3) | bit(4, 4) | bit(5, 5) | bit(2, 6) | bit(3, 7)), B(bit(0, 4))};
  return {B(0x04 | bit(1, 1) | bit(3, 3) | bit(4, 4) | bit(5, 5)), B(bit(2, 3) | bit(0, 6))};
}

void GalDriver::PowerUp() {
  ports_.Out(5, w_.power);
  ports_.Out(3, 0x04);
  ports_.Wait(2000);
  ports_.Out(4, 0x08);
  ports_.Wait(2000);
}

void GalDriver::PowerDown() {
  ports_.Out(4, 0x00);
  ports_.Wait(500);
  ports_.Out(2, 0x00);
  ports_.Out(3, 0x00);
  ports_.Wait(500);
  ports_.Out(5, 0x00);
}

std::string GalDriver::ReadRow(int row) {
  const auto [address, c] = RowAddress(w_, row);
  ports_.Out(2, address);
  ports_.Out(3, B(c + 0x04));
  ports_.Wait(1);
  // Dropping 0x04 without the write enable loads the row into the shift register.
  ports_.Out(3, c);
  ports_.Wait(1);
  ports_.Out(3, B(c + 0x04));
  ports_.Wait(1);
  std::string bits;
  for (int i = 0; i < RowBits(row); ++i) {
    ports_.Wait(1);
    // The first bit is present before any clock, so each bit is sampled first and the 0x02 pulse
    // then brings the next.
    bits += (ports_.In(1) & 0x03) ? '1' : '0';
    ports_.Wait(1);
    ports_.Out(3, B(c + 0x06));
    ports_.Wait(1);
    ports_.Out(3, B(c + 0x04));
  }
  return bits;
}

void GalDriver::WriteRow(int row, const std::string& bits, unsigned strobeUnits, bool withT) {
  const auto [address, c] = RowAddress(w_, row);
  const unsigned t = withT ? w_.writeEnable : 0;
  ports_.Out(2, address);
  ports_.Out(3, B(c + 0x04 + t));
  ports_.Wait(1);
  for (int i = 0; i < RowBits(row); ++i) {
    ports_.Wait(1);
    // at() throws if the string is shorter than the row; extra characters are ignored.
    const unsigned d = bits.at(static_cast<std::size_t>(i)) == '1' ? 1 : 0;
    ports_.Wait(1);
    // Data is set before the clock rises and held until it has fallen.
    ports_.Out(3, B(c + 0x04 + t + d));
    ports_.Out(3, B(c + 0x06 + t + d));
    ports_.Wait(1);
    ports_.Out(3, B(c + 0x04 + t + d));
  }
  ports_.Wait(1);
  // The strobe is low for strobeUnits; with the write enable on, this is the time the cells are
  // programmed.
  ports_.Out(3, B(c + t));
  ports_.Wait(strobeUnits);
  ports_.Out(3, B(c + 0x04 + t));
}

// Row 63 is strobed with write enable and data bit 0x01 both set, and nothing is shifted in. The
// levels stand for 1 ms before and after the strobe, and the last write removes both.
void GalDriver::Erase(unsigned strobeUnits) {
  const auto [address, c] = RowAddress(w_, 63);
  ports_.Out(2, address);
  ports_.Out(3, B(c + w_.writeEnable + 0x05));
  ports_.Wait(10);
  ports_.Out(3, B(c + w_.writeEnable + 0x01));
  ports_.Wait(strobeUnits);
  ports_.Out(3, B(c + w_.writeEnable + 0x05));
  ports_.Wait(10);
  ports_.Out(3, B(c + 0x04));
}

}  // namespace vk::sim::test
