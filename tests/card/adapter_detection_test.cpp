#include "card/adapter_detection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "card/card_ports.h"

namespace vk {
namespace {

using platform::PortEvent;

TEST(ReadAdapter, TheIdentificationByteChoosesTheAdapterAndItsTypeFile) {
  struct Case {
    std::uint8_t answer;
    AdapterKind kind;
    bool gang, wide, gal;
    std::uint16_t typeFileNo;
    const char* name;
  };
  const Case cases[] = {
      {0x00, AdapterKind::Gang, true, false, false, 1, "Gangadapter    "},
      {0xFD, AdapterKind::Wide16, false, true, false, 2, "16-Bit Adapter "},
      {0xF7, AdapterKind::Gal, false, false, true, 3, "GAL-Adapter    "},
      {0xFE, AdapterKind::Standard, false, false, false, 1, "Standardadapter"},
      {0xFF, AdapterKind::Standard, false, false, false, 1, "Standardadapter"},  // empty slot
      {0xF5, AdapterKind::Standard, false, false, false, 1, "Standardadapter"},  // one bit off 0xF7
  };
  for (const Case& c : cases) {
    platform::RecordingBus bus;
    bus.SetInValue(0x287, c.answer);
    AttachCardBus(&bus);
    SetPortAddresses(0x280);
    const AdapterKind kind = ReadAdapter();
    EXPECT_EQ(kind, c.kind) << int{c.answer};
    EXPECT_EQ(IsGangAdapter(kind), c.gang) << int{c.answer};
    EXPECT_EQ(IsWideAdapter(kind), c.wide) << int{c.answer};
    EXPECT_EQ(IsGalAdapter(kind), c.gal) << int{c.answer};
    EXPECT_EQ(TypeFileOfAdapter(kind), c.typeFileNo) << int{c.answer};
    EXPECT_EQ(AdapterName(kind), c.name) << int{c.answer};
    // One read of base+7, with no reset or other write before it.
    EXPECT_THAT(bus.events(), testing::ElementsAre(PortEvent{PortEvent::Kind::In, 0x287, c.answer}));
  }
  AttachCardBus(nullptr);
  cardPorts = {};
}

}  // namespace
}  // namespace vk
