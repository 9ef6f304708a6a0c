#pragma once
// The GAL adapter: one socket for a 20-pin (GAL16V8) or 24-pin (GAL20V8) GAL.
// The chip is in edit mode while base+5 holds its package's supply value
// (0x11 for 20 pins, 0x2D for 24 pins) and base+4 has the edit voltage bit
// 0x08. base+3 carries SDIN (bit 0), SCLK (bit 1) and STB (bit 2, active
// low); the row address and P/V are wired differently per package:
//   20-pin: RA0 = base+3 bit 4, RA1..RA5 = base+2 bits 3, 6, 7, 4, 5; P/V = base+3 bit 6
//   24-pin: RA0 = base+3 bit 6, RA1 = base+2 bit 1, RA2 = base+3 bit 3,
//           RA3..RA5 = base+2 bits 3, 4, 5; P/V = base+3 bit 5
// SDOUT of a 20-pin chip arrives on base+1 bit 0, of a 24-pin chip on bit 1.
// The edit voltage and the write strobes are judged as the EPROM adapters'
// programming voltage and pulses are (sim/electrical_log.h); the location of
// a GAL's break is the row.
#include <array>
#include <memory>
#include <string>

#include "sim/adapter_model.h"
#include "sim/electrical_log.h"
#include "sim/gal_chip.h"
#include "sim/pending_contents.h"

namespace vk::sim {

class GalAdapter final : public AdapterModel {
 public:
  GalAdapter(std::unique_ptr<GalChip> chip, std::string contentsPath, ElectricalLog& log);
  ~GalAdapter() override;

  void Write(int k, std::uint8_t value) override;
  std::uint8_t Read(int k) override;
  bool SaveContents() override;
  void SaveContentsFromSignal() const override;

  GalChip* chip() { return chip_.get(); }

 private:
  GalChip::Pins Decode() const;
  void Check(const GalChip::Pins& before, const GalChip::Pins& pins, std::uint8_t powerBefore);
  // After a strobe that changed the chip: the pending contents follow.
  void KeepPending();

  std::unique_ptr<GalChip> chip_;  // nullptr: empty socket
  std::string contentsPath_;
  PendingContents pending_;     // the contents as they stand, beside the file
  bool pendingFailed_ = false;  // it could not be made: no new try until the next save
  unsigned strobesKept_ = 0;    // row writes and erases in the pending contents
  ElectricalLog& log_;
  std::array<std::uint8_t, 8> latch_{};
  GalChip::Pins pins_;
  // The write strobe in progress as the checks see it.
  bool checking_ = false;
  std::uint64_t checkStartNs_ = 0;
  int checkRow_ = 0;
};

}  // namespace vk::sim
