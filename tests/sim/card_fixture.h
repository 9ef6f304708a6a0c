#pragma once
// A card on the virtual clock, driven through its ports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "port_sequences.h"
#include "sim/virtual_card_model.h"

namespace vk::sim::test {

// Points the default state directory somewhere harmless for one test.
class StateHome {
 public:
  explicit StateHome(const std::string& dir) {
    if (const char* old = std::getenv("XDG_STATE_HOME")) old_ = old, had_ = true;
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  }
  ~StateHome() {
    if (had_)
      ::setenv("XDG_STATE_HOME", old_.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }

 private:
  std::string old_;
  bool had_ = false;
};

class CardTest : public ::testing::Test {
 protected:
  CardTest() { platform::UseClock(&clock_); }
  ~CardTest() override {
    card_.reset();
    platform::UseClock(nullptr);
  }

  VirtualCard& Build(const CardConfig& config) {
    card_ = std::make_unique<VirtualCard>(config);
    driver_ = std::make_unique<PortDriver>(*card_, clock_, config.base);
    return *card_;
  }
  VirtualCard& Build(AdapterKind adapter, const char* chip) {
    return Build(CardConfig::For(adapter, FindChipKind(chip)));
  }
  // A card from the text of a configuration file; contents stay in memory.
  VirtualCard& BuildFrom(const std::string& text) {
    CardConfig config;
    std::string error;
    EXPECT_TRUE(ParseCardConfig(text, "test.conf", config, error)) << error;
    config.stateDir.clear();
    return Build(config);
  }

  PortDriver& ports() { return *driver_; }
  VirtualCard& card() { return *card_; }

  platform::VirtualClock clock_;
  std::unique_ptr<VirtualCard> card_;
  std::unique_ptr<PortDriver> driver_;
};

}  // namespace vk::sim::test
