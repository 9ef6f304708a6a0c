#include "sim/gal_adapter.h"

#include "sim/contents_file.h"

namespace vk::sim {

namespace {

int Bit(std::uint8_t value, int n) { return (value >> n) & 1; }

}  // namespace

GalAdapter::GalAdapter(std::unique_ptr<GalChip> chip, std::string contentsPath)
    : chip_(std::move(chip)), contentsPath_(std::move(contentsPath)) {}

GalAdapter::~GalAdapter() { SaveContents(); }

void GalAdapter::Write(int k, std::uint8_t value) {
  if (k == 1 || k == 7) return;
  latch_[static_cast<std::size_t>(k)] = value;
  if (!chip_) return;
  const std::uint8_t a = latch_[2];
  const std::uint8_t c = latch_[3];
  const bool twentyPin = chip_->kind().package == Package::Gal20;
  GalChip::Pins pins;
  pins.edit = latch_[5] == (twentyPin ? 0x11 : 0x2D) && (latch_[4] & 0x08);
  pins.data = c & 0x01;
  pins.clock = c & 0x02;
  pins.strobe = !(c & 0x04);
  if (twentyPin) {
    pins.row = Bit(c, 4) | Bit(a, 3) << 1 | Bit(a, 6) << 2 | Bit(a, 7) << 3 | Bit(a, 4) << 4 | Bit(a, 5) << 5;
    pins.writeEnable = c & 0x40;
  } else {
    pins.row = Bit(c, 6) | Bit(a, 1) << 1 | Bit(c, 3) << 2 | Bit(a, 3) << 3 | Bit(a, 4) << 4 | Bit(a, 5) << 5;
    pins.writeEnable = c & 0x20;
  }
  chip_->Drive(pins);
}

std::uint8_t GalAdapter::Read(int k) {
  if (k == 7) return 0xF7;
  if (k != 1) return 0xFF;
  if (!chip_ || !chip_->DataOut()) return 0x00;
  return chip_->kind().package == Package::Gal20 ? 0x01 : 0x02;
}

void GalAdapter::SaveContents() {
  if (chip_ && chip_->dirty() && !contentsPath_.empty() && WriteGalImage(contentsPath_, *chip_)) chip_->MarkSaved();
}

}  // namespace vk::sim
