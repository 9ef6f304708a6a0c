#include "gal/gal_protocol.h"

#include <gtest/gtest.h>

#include <deque>

#include "gal/fuse_rows.h"
#include "gal_test_card.h"

namespace vk {
namespace {

using platform::PortEvent;
using Events = std::vector<PortEvent>;

PortEvent Out(std::uint16_t port, std::uint16_t value) { return {PortEvent::Kind::Out, port, value}; }
PortEvent In(std::uint16_t port, std::uint16_t value) { return {PortEvent::Kind::In, port, value}; }
PortEvent Wait(std::uint16_t units) { return {PortEvent::Kind::Wait, 0, units}; }

// Answers reads of base+1 from a script, in order.
class ScriptedInput final : public platform::PortBus {
 public:
  explicit ScriptedInput(std::deque<std::uint8_t> values) : values_(std::move(values)) {}
  void Out(std::uint16_t, std::uint8_t) override {}
  // Each read uses up one value whatever the port, so the script must hold at least as many values
  // as the code reads: front() on an empty deque is undefined.
  std::uint8_t In(std::uint16_t) override {
    const std::uint8_t v = values_.front();
    values_.pop_front();
    return v;
  }

 private:
  std::deque<std::uint8_t> values_;
};

TEST(GalProtocol, PowerUpAndDownForBothPinCounts) {
  for (const auto& [kind, access] : {std::pair{0, 0x11}, {1, 0x11}, {2, 0x2D}, {3, 0x2D}}) {
    test::GalCardFixture card(kind);
    GalPowerUp(settings.galKind);
    GalPowerDown();
    EXPECT_EQ(card.bus.events(),
              (Events{Out(0x285, access), Out(0x283, 0x04), Wait(2000), Out(0x284, 0x08), Wait(2000), Out(0x284, 0x00),
                      Wait(500), Out(0x282, 0x00), Out(0x283, 0x00), Wait(500), Out(0x285, 0x00)}))
        << "kind " << kind;
  }
}

TEST(GalProtocol, ReadArchitectureRowOf16V8) {
  // Bits 0 and 1 of base+1 each carry the data; other bits do not.
  std::deque<std::uint8_t> input;
  for (int i = 0; i < 82; ++i) input.push_back(std::array<std::uint8_t, 4>{0x01, 0x02, 0xFC, 0x03}[i % 4]);
  ScriptedInput chip(input);
  test::GalCardFixture card(0, &chip);
  ReadGalRow(settings.galKind, 60);

  Events expected{Out(0x282, 0xF1), Out(0x283, 0x04), Wait(1), Out(0x283, 0x00), Wait(1), Out(0x283, 0x04), Wait(1)};
  for (int i = 0; i < 82; ++i) {
    for (const PortEvent& e :
         {Wait(1), In(0x281, input[static_cast<std::size_t>(i)]), Wait(1), Out(0x283, 0x06), Wait(1), Out(0x283, 0x04)})
      expected.push_back(e);
  }
  EXPECT_EQ(card.bus.events(), expected);
  for (int i = 0; i < 82; ++i) EXPECT_EQ(galRowBuffer[static_cast<std::size_t>(i)], i % 4 == 2 ? 0 : 1) << "bit " << i;
}

TEST(GalProtocol, WriteRowOneOf20V8A) {
  test::GalCardFixture card(3);
  galRowBuffer.fill(0);
  galRowBuffer[0] = 1;
  galRowBuffer[63] = 1;
  galRowBuffer[64] = 1;  // beyond a 64-bit row: never shifted
  WriteGalRow(settings.galKind, 1);

  // Control base 0x40, write enable 0x20: idle 0x64, pulse 0x60.
  Events expected{Out(0x282, 0x04), Out(0x283, 0x64), Wait(1)};
  for (int i = 0; i < 64; ++i) {
    const std::uint16_t d = (i == 0 || i == 63) ? 1 : 0;
    for (const PortEvent& e :
         {Wait(1), Wait(1), Out(0x283, 0x64 + d), Out(0x283, 0x66 + d), Wait(1), Out(0x283, 0x64 + d)})
      expected.push_back(e);
  }
  for (const PortEvent& e : {Wait(1), Out(0x283, 0x60), Wait(100), Out(0x283, 0x64)}) expected.push_back(e);
  EXPECT_EQ(card.bus.events(), expected);
}

TEST(GalProtocol, EraseThroughRow63) {
  for (const auto& [kind, address, strobe, pulse, off] :
       {std::tuple{0, 0xF9, 0x55, 0x51, 0x14}, {3, 0x3E, 0x6D, 0x69, 0x4C}}) {
    test::GalCardFixture card(kind);
    EraseGal(settings.galKind);
    EXPECT_EQ(card.bus.events(), (Events{Out(0x282, address), Out(0x283, strobe), Wait(10), Out(0x283, pulse),
                                         Wait(100), Out(0x283, strobe), Wait(10), Out(0x283, off)}))
        << "kind " << kind;
  }
}

}  // namespace
}  // namespace vk
