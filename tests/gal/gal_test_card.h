#pragma once
// A card at base 0x280 on a recording bus and the virtual clock, with clean
// settings and fuse map; a report that keeps every status text it is given.
#include <cstdint>
#include <string>
#include <vector>

#include "buffer/fuse_map.h"
#include "card/card_ports.h"
#include "card/operation_report.h"
#include "platform/clock.h"
#include "platform/port_bus.h"
#include "platform/resize_signal.h"
#include "settings/console/programmer_settings.h"
#include "types/console/program_state.h"

namespace vk::test {

class RecordingReport final : public OperationReport, public ScreenHook {
 public:
  void ResetLog(int) override {}
  void SetMessage(int, const std::string&) override {}
  void SetDetail(int, const std::string&) override {}
  void AdvanceProgress(int) override {}
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  bool TakeAbortEvent() override { return false; }
  void FuseMapChanged() override { ++fuseMapChanges; }
  ScreenHook* Screen() override { return this; }
  // Takes the change of size as the terminal driver does.
  void ShowScreen() override {
    ++screensShown;
    platform::TakeResizeSignal(-1);
  }

  std::vector<std::string> statuses;
  int fuseMapChanges = 0;
  int screensShown = 0;
};

class GalCardFixture {
 public:
  explicit GalCardFixture(int galKind, platform::PortBus* inner = nullptr) : bus(inner) {
    ResetProgramState(1);
    settings.galKind = static_cast<std::uint16_t>(galKind);
    SetPortAddresses(0x280);
    AttachCardBus(&bus);
    platform::UseClock(&clock);
  }
  ~GalCardFixture() {
    AttachCardBus(nullptr);
    platform::UseClock(nullptr);
  }
  GalCardFixture(const GalCardFixture&) = delete;
  GalCardFixture& operator=(const GalCardFixture&) = delete;

  // The values written to one port, in order.
  std::vector<int> OutsTo(std::uint16_t port) const {
    std::vector<int> values;
    for (const auto& e : bus.events())
      if (e.kind == platform::PortEvent::Kind::Out && e.port == port) values.push_back(e.value);
    return values;
  }

  platform::RecordingBus bus;
  platform::VirtualClock clock;
};

}  // namespace vk::test
