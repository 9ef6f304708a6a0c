#include "sim/gal_adapter.h"

#include "sim/contents_file.h"

namespace vk::sim {

namespace {

int Bit(std::uint8_t value, int n) { return (value >> n) & 1; }

// The power port value of edit mode: the package's supply and the edit voltage.
std::uint8_t EditPower(const ChipKind& kind) { return kind.package == Package::Gal20 ? 0x11 : 0x2D; }

}  // namespace

GalAdapter::GalAdapter(std::unique_ptr<GalChip> chip, std::string contentsPath, ElectricalLog& log)
    : chip_(std::move(chip)), contentsPath_(std::move(contentsPath)), log_(log) {}

GalAdapter::~GalAdapter() { SaveContents(); }

// Latches are kept up to date even without a chip. Decode, Check and KeepPending use chip_
// untested and rely on the test here.
void GalAdapter::Write(int k, std::uint8_t value) {
  if (k == 1 || k == 7) return;
  std::uint8_t& latch = latch_[static_cast<std::size_t>(k)];
  if (latch == value || !chip_) {
    latch = value;
    return;
  }
  const std::uint8_t powerBefore = latch_[5];
  latch = value;
  const GalChip::Pins before = pins_;
  pins_ = Decode();
  Check(before, pins_, powerBefore);
  chip_->Drive(pins_);
  if (chip_->rowWrites() + chip_->erases() != strobesKept_) KeepPending();
}

void GalAdapter::KeepPending() {
  strobesKept_ = chip_->rowWrites() + chip_->erases();
  if (contentsPath_.empty() || !chip_->dirty()) return;
  if (pending_.active())
    pending_.Refresh(GalImageText(*chip_));
  else if (!pendingFailed_) {
    pendingFailed_ = !BeginPendingContents(pending_, contentsPath_, GalImageText(*chip_));
    if (pendingFailed_) NotePendingFailure(contentsPath_);
  }
}

GalChip::Pins GalAdapter::Decode() const {
  const std::uint8_t a = latch_[2];
  const std::uint8_t c = latch_[3];
  const bool twentyPin = chip_->kind().package == Package::Gal20;
  GalChip::Pins pins;
  pins.edit = latch_[5] == EditPower(chip_->kind()) && (latch_[4] & 0x08);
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
  return pins;
}

void GalAdapter::Check(const GalChip::Pins& before, const GalChip::Pins& pins, std::uint8_t powerBefore) {
  const std::uint8_t power = latch_[5];
  const auto row = static_cast<std::uint32_t>(pins.row);
  if (latch_[4] & 0x08) {
    if ((power & 0x70) == 0)
      log_.Record(Rule::SupplyOrder, 1, row);
    else if ((power & 0xFC) != (EditPower(chip_->kind()) & 0xFC))
      log_.Record(Rule::DisabledSocket, 1, row);  // the card powers the other GAL package
    if (VppDecivolts(power & 0x03) > VppDecivolts(chip_->kind().ratings.maxVppCode))
      log_.Record(Rule::VppLevel, 1, row);
  }
  // A write or erase strobe: STB active with P/V high in edit mode.
  const bool writing = pins.edit && pins.strobe && pins.writeEnable;
  const bool inputsMoved = before.row != pins.row || before.writeEnable != pins.writeEnable || powerBefore != power;
  if (checking_) {
    if (!writing) {
      checking_ = false;
      const std::uint64_t length = log_.JudgedNowNs() - checkStartNs_;
      if (!chip_->kind().ratings.pulses.initial.Holds(length, log_.pulseSlackNs()))
        log_.Record(Rule::PulseLength, 1, static_cast<std::uint32_t>(checkRow_), length);
      if (before.row != pins.row) log_.Record(Rule::SetupHold, 1, static_cast<std::uint32_t>(checkRow_));
    } else if (pins.row != checkRow_ || powerBefore != power) {
      log_.Record(Rule::UnstableInput, 1, static_cast<std::uint32_t>(checkRow_));
      checkRow_ = pins.row;
    }
  } else if (writing) {
    checking_ = true;
    checkStartNs_ = log_.JudgedNowNs();
    checkRow_ = pins.row;
    if (inputsMoved) log_.Record(Rule::SetupHold, 1, row);
  }
}

std::uint8_t GalAdapter::Read(int k) {
  if (k == 7) return 0xF7;
  if (k != 1) return 0xFF;
  if (!chip_ || !chip_->DataOut()) return 0x00;
  // Each package has its own data bit in the port.
  return chip_->kind().package == Package::Gal20 ? 0x01 : 0x02;
}

bool GalAdapter::SaveContents() {
  // Nothing to save counts as success. After a failed save the chip stays dirty, so a later call
  // tries again.
  if (!chip_ || !chip_->dirty() || contentsPath_.empty()) return true;
  bool saved;
  if (pending_.active()) {
    pending_.Refresh(GalImageText(*chip_));
    saved = pending_.Commit();
  } else {
    saved = WriteGalImage(contentsPath_, *chip_);
  }
  pendingFailed_ = false;
  if (saved) chip_->MarkSaved();
  return saved;
}

void GalAdapter::SaveContentsFromSignal() const { pending_.CommitFromSignal(); }

}  // namespace vk::sim
