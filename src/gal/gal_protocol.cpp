#include "gal/gal_protocol.h"

#include <cstdint>

#include "card/card_ports.h"
#include "chips/gal_kinds.h"
#include "gal/fuse_rows.h"
#include "gal/row_address.h"

namespace vk {

namespace {

// Control byte bits on base+3.
constexpr std::uint8_t kData = 0x01;
constexpr std::uint8_t kClock = 0x02;
constexpr std::uint8_t kStrobeIdle = 0x04;  // strobe is active low

void OutControl(unsigned value) { OutPort(3, static_cast<std::uint8_t>(value)); }

// Puts the row's address on base+2 and gives its control base c.
unsigned SelectRow(int galKind, int row) {
  const GalRowAddress address = RowAddressFor(GalKindOf(galKind).wiring, row);
  OutPort(2, address.addressByte);
  return address.controlBase;
}

}  // namespace

void GalPowerUp(int galKind) {
  OutPort(5, GalKindOf(galKind).accessValue);
  OutControl(kStrobeIdle);
  Delay100us(2000);
  OutPort(4, 0x08);
  Delay100us(2000);
}

// Undoes the power-up in reverse: base+4 goes off first and the access value on base+5 last.
void GalPowerDown() {
  OutPort(4, 0x00);
  Delay100us(500);
  OutPort(2, 0x00);
  OutPort(3, 0x00);
  Delay100us(500);
  OutPort(5, 0x00);
}

void ReadGalRow(int galKind, int row) {
  const int bits = RowBitCount(row);
  const unsigned c = SelectRow(galKind, row);
  OutControl(c + kStrobeIdle);
  Delay100us(1);
  OutControl(c);
  Delay100us(1);
  OutControl(c + kStrobeIdle);
  Delay100us(1);
  // The first bit is out before the first clock pulse, each further one after the next.
  for (int i = 0; i < bits; ++i) {
    Delay100us(1);
    galRowBuffer[static_cast<std::size_t>(i)] = (InPort(1) & 0x03) != 0 ? 1 : 0;
    Delay100us(1);
    OutControl(c + kStrobeIdle + kClock);
    Delay100us(1);
    OutControl(c + kStrobeIdle);
  }
}

void WriteGalRow(int galKind, int row) {
  const int bits = RowBitCount(row);
  const unsigned t = GalKindOf(galKind).writeEnable;
  const unsigned c = SelectRow(galKind, row);
  OutControl(c + kStrobeIdle + t);
  Delay100us(1);
  for (int i = 0; i < bits; ++i) {
    Delay100us(1);
    const unsigned d = galRowBuffer[static_cast<std::size_t>(i)] != 0 ? kData : 0;
    Delay100us(1);
    OutControl(c + kStrobeIdle + t + d);
    OutControl(c + kStrobeIdle + kClock + t + d);
    Delay100us(1);
    OutControl(c + kStrobeIdle + t + d);
  }
  Delay100us(1);
  OutControl(c + t);  // strobe active, data 0: the programming pulse
  Delay100us(100);
  OutControl(c + kStrobeIdle + t);
}

void EraseGal(int galKind) {
  const unsigned t = GalKindOf(galKind).writeEnable;
  const unsigned c = SelectRow(galKind, kEraseRow);
  OutControl(c + t + kStrobeIdle + kData);
  Delay100us(10);
  OutControl(c + t + kData);
  Delay100us(100);
  OutControl(c + t + kStrobeIdle + kData);
  Delay100us(10);
  OutControl(c + kStrobeIdle);
}

}  // namespace vk
