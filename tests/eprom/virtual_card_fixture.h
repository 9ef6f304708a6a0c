#pragma once
// The EPROM fixture with the virtual card in the card slot: opened from a
// configuration file in the test's own directory, its chips' contents kept
// in files beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "eprom_fixture.h"
#include "sim/virtual_card.h"
#include "support/temp_dir.h"

namespace vk::test {

// The card slot the console's bus reaches: the virtual card once opened.
class CardSlot final : public platform::PortBus {
 public:
  void Out(std::uint16_t port, std::uint8_t value) override {
    if (card) card->Out(port, value);
  }
  std::uint8_t In(std::uint16_t port) override { return card ? card->In(port) : 0xFF; }
  void NoteWait(std::uint16_t units) override {
    if (card) card->NoteWait(units);
  }
  std::unique_ptr<sim::VirtualCard> card;
};

inline std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

class VirtualCardTest : public EpromFixture {
 protected:
  VirtualCardTest() : EpromFixture(&slot, 2) {}
  ~VirtualCardTest() override { Close(); }

  // The configuration file card.cfg in the test's directory, contents beside it.
  void Open(const std::string& config) {
    Close();
    const std::string path = dir.Write("card.cfg", "state = .\n" + config);
    std::string error;
    slot.card = sim::OpenVirtualCard(path, error);
    ASSERT_NE(slot.card, nullptr) << error;
  }
  // The card saves what its chips hold when it goes away.
  void Close() { slot.card.reset(); }

  std::string Contents(int socket, const std::string& chip) const {
    return dir.Read("card-socket" + std::to_string(socket) + "-" + chip + ".bin");
  }
  void Preload(int socket, const std::string& chip, const std::string& image) const {
    dir.Write("card-socket" + std::to_string(socket) + "-" + chip + ".bin", image);
  }

  // Supply and programming voltage off, address and control lines low.
  void ExpectSafe() const {
    for (int k : {2, 3, 4, 5}) EXPECT_EQ(LastOut(k), 0) << "base+" << k;
  }

  TempDir dir;
  CardSlot slot;
};

}  // namespace vk::test
