#pragma once
// Clean settings and a one-bank buffer, the card at base 0x280 on a recording
// bus (optionally over another bus), the virtual clock and a recording
// speaker; a report that keeps what each socket's log shows and every call in
// order, and that can be told at which poll the operator aborts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "card/card_ports.h"
#include "card/operation_report.h"
#include "chips/eprom_kinds.h"
#include "eprom/console/console_eprom_job.h"
#include "eprom/eprom_operations.h"
#include "platform/clock.h"
#include "platform/port_bus.h"
#include "platform/speaker.h"
#include "settings/console/programmer_settings.h"
#include "types/console/program_state.h"

namespace vk::test {

class RecordingLog final : public OperationReport {
 public:
  struct Socket {
    int progress = 0;
    std::string message;
    std::string detail;
  };
  void ResetLog(int s) override {
    sockets[s] = Socket{};
    calls.push_back("reset " + std::to_string(s));
  }
  void SetMessage(int s, const std::string& text) override {
    sockets[s].message = text;
    calls.push_back("message " + std::to_string(s) + " " + text);
  }
  void SetDetail(int s, const std::string& text) override {
    sockets[s].detail = text;
    calls.push_back("detail " + std::to_string(s) + " " + text);
  }
  void AdvanceProgress(int s) override {
    ++sockets[s].progress;
    calls.push_back("progress " + std::to_string(s));
  }
  void SetStatus(const std::string& text) override {
    status = text;
    calls.push_back("status " + text);
  }
  bool TakeAbortEvent() override {
    ++polls;
    return polls == abortAtPoll;
  }
  void BufferChanged() override { ++bufferChanges; }

  std::array<Socket, 9> sockets{};  // 1 .. 8
  std::string status = "untouched";
  std::vector<std::string> calls;
  int polls = 0;
  int abortAtPoll = 0;  // 0: never
  int bufferChanges = 0;
};

enum class Adapter { Standard, Gang, Wide16 };

class EpromFixture : public ::testing::Test {
 protected:
  explicit EpromFixture(platform::PortBus* inner = nullptr, int banks = 1) : bus(inner) {
    ResetProgramState(banks);
    SetPortAddresses(0x280);
    AttachCardBus(&bus);
    platform::UseClock(&clock);
    platform::UseSpeaker(&speaker);
  }
  ~EpromFixture() override {
    AttachCardBus(nullptr);
    platform::UseClock(nullptr);
    platform::UseSpeaker(nullptr);
  }

  void SetAdapter(Adapter adapter) {
    settings.gangAdapter = adapter == Adapter::Gang;
    settings.wideAdapter = adapter == Adapter::Wide16;
    settings.wideMode = adapter == Adapter::Wide16 ? 1 : 0;
  }

  // Makes a type of the kind current as the type command does: the whole chip
  // as range, progressStep a 32nd of it.
  void UseType(int kindNumber, int progTime = 10, int maxProgCycles = 25, int overprogFactor = 3, int vppLevel = 0,
               int vccProg = 0) {
    ChipType type;
    type.SetText(ChipType::kNameOffset, ChipType::kNameMax, "TEST");
    type.SetWord(ChipType::kProgTimeOffset, static_cast<std::uint16_t>(progTime));
    type.SetWord(ChipType::kMaxProgCyclesOffset, static_cast<std::uint16_t>(maxProgCycles));
    type.SetWord(ChipType::kOverprogFactorOffset, static_cast<std::uint16_t>(overprogFactor));
    type.SetWord(ChipType::kVppLevelOffset, static_cast<std::uint16_t>(vppLevel));
    type.SetWord(ChipType::kVccProgOffset, static_cast<std::uint16_t>(vccProg));
    type.SetWord(ChipType::kChipKindOffset, static_cast<std::uint16_t>(kindNumber == 8 ? 0 : kindNumber));
    settings.currentTypeIndex = 1;
    settings.currentType = type;
    settings.currentGeometry = kEpromKinds[kindNumber].geometry;
    settings.epromStart = 0;
    settings.epromEnd = static_cast<std::int32_t>(settings.currentGeometry.lastAddress);
    settings.progressStep = static_cast<std::uint16_t>((settings.currentGeometry.lastAddress + 1) / 32);
  }

  void SetRange(std::int32_t start, std::int32_t end, std::int32_t bufferStart = 0) {
    settings.epromStart = start;
    settings.epromEnd = end;
    settings.bufferStart = bufferStart;
  }

  // The recorded port accesses and waits as trace lines.
  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    for (const auto& e : bus.events()) lines.push_back(platform::FormatPortEvent(e));
    return lines;
  }
  // The last value written to port base+k, or -1.
  int LastOut(int k) const {
    int value = -1;
    for (const auto& e : bus.events())
      if (e.kind == platform::PortEvent::Kind::Out && e.port == 0x280 + k) value = e.value;
    return value;
  }
  int Beeps() const { return static_cast<int>(speaker.tones.size()); }

  platform::RecordingBus bus;
  platform::VirtualClock clock;
  platform::RecordingSpeaker speaker;
  RecordingLog log;
};

// The operation on the job the console's state describes, over its buffer.
inline EpromOperationResult RunConsoleOperation(EpromOperation operation, OperationReport& report) {
  EpromJob job = ConsoleEpromJob(operation.kind);
  job.operation = operation;
  return RunEpromOperation(job, dataBuffer, report);
}

// Trace lines written from the protocol tables.
inline std::string Out(int k, int value) {
  return platform::FormatPortEvent(
      {platform::PortEvent::Kind::Out, static_cast<std::uint16_t>(0x280 + k), static_cast<std::uint16_t>(value)});
}
inline std::string In(int k, int value) {
  return platform::FormatPortEvent(
      {platform::PortEvent::Kind::In, static_cast<std::uint16_t>(0x280 + k), static_cast<std::uint16_t>(value)});
}
inline std::string Wait(int units) {
  return platform::FormatPortEvent({platform::PortEvent::Kind::Wait, 0, static_cast<std::uint16_t>(units)});
}

using Lines = std::vector<std::string>;
inline void AddAll(Lines& lines, std::initializer_list<std::string> more) { lines.insert(lines.end(), more); }

}  // namespace vk::test
