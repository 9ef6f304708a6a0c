// An EPROM job is a value: built by hand, with the console's state set to
// contradict it everywhere, it programs, verifies and reads its own image on
// the chip it names. An operation that looked at the console's state would
// refuse (GAL mode, no type), run the wrong range or touch the wrong buffer.
#include "eprom/eprom_job.h"

#include <gtest/gtest.h>

#include <string>

#include "buffer/data_buffer.h"
#include "chips/eprom_kinds.h"
#include "eprom/eprom_operations.h"
#include "eprom/operation_texts.h"
#include "settings/console/programmer_settings.h"
#include "virtual_card_fixture.h"

namespace vk {
namespace {

class EpromJobValue : public test::VirtualCardTest {
 protected:
  EpromJobValue() {
    // Everything the console's state says is wrong for the job below.
    settings.galMode = true;
    settings.currentTypeIndex = 0;
    settings.currentGeometry = kEpromKinds[0].geometry;
    settings.epromStart = 0x10;
    settings.epromEnd = 0x7;
    settings.bufferStart = 0x5000;
    settings.wideMode = 2;
    settings.socketMask = 0;
    settings.progressStep = 1;
    settings.bufferEnd = 0x10;
  }

  static EpromJob Job(EpromOperation::Kind kind, AdapterKind adapter, int kindNumber) {
    EpromJob job;
    job.operation = {kind, false};
    job.adapter = adapter;
    job.typeChosen = true;
    job.type.SetWord(ChipType::kProgTimeOffset, 10);
    job.type.SetWord(ChipType::kMaxProgCyclesOffset, 25);
    job.type.SetWord(ChipType::kOverprogFactorOffset, 3);
    job.geometry = kEpromKinds[static_cast<std::size_t>(kindNumber)].geometry;
    job.epromStart = 0x100;
    job.epromEnd = 0x17F;
    job.bufferStart = 0x2000;
    job.socketMask = 0x05;
    job.progressStep = 0x40;
    return job;
  }
};

TEST_F(EpromJobValue, RunsOnItsOwnImageWhateverTheConsoleStateSays) {
  struct Case {
    const char* config;
    AdapterKind adapter;
    int kindNumber;
    std::uint16_t wideMode;
    std::uint16_t sockets;  // the sockets that give a result
  };
  const Case cases[] = {
      {"adapter = standard\nsocket1 = 27C256\n", AdapterKind::Standard, 4, 0, 0x01},
      {"adapter = standard\nsocket1 = 27C512\n", AdapterKind::Standard, 5, 2, 0x01},
      {"adapter = gang\nsocket1 = 27C64\nsocket3 = 27C64\n", AdapterKind::Gang, 2, 0, 0x05},
      {"adapter = 16bit\nsocket1 = 27C1024\n", AdapterKind::Wide16, 8, 1, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    Open(c.config);
    const std::uint8_t consoleBefore = ReadBufferByte(0x2000);
    DataBuffer image;
    ASSERT_EQ(AllocateBanks(image, 1), 0xFFFF);
    for (std::uint32_t a = 0x2000; a < 0x2400; ++a) image.SetByte(a, static_cast<std::uint8_t>(a * 7 + 1));

    EpromJob job = Job(EpromOperation::Program, c.adapter, c.kindNumber);
    job.wideMode = c.wideMode;
    EpromOperationResult r = RunEpromOperation(job, image, log);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.passedSockets, c.sockets);

    job.operation.kind = EpromOperation::Verify;
    r = RunEpromOperation(job, image, log);
    EXPECT_EQ(r.passedSockets, c.sockets);

    // A read into a second image gives back what the first one held there.
    DataBuffer copy;
    ASSERT_EQ(AllocateBanks(copy, 1), 0xFFFF);
    job.operation.kind = EpromOperation::Read;
    r = RunEpromOperation(job, copy, log);
    EXPECT_EQ(r.passedSockets, 1);
    const std::uint32_t bytes = c.adapter == AdapterKind::Wide16 || c.wideMode != 0 ? 0x100 : 0x80;
    const std::uint32_t first = 0x2000 + (c.wideMode == 2 ? 1 : 0);
    const std::uint32_t step = c.adapter == AdapterKind::Standard && c.wideMode != 0 ? 2 : 1;
    for (std::uint32_t a = first; a < 0x2000 + bytes; a += step) ASSERT_EQ(copy.Byte(a), image.Byte(a)) << a;
    EXPECT_EQ(copy.Byte(0x2000 + bytes), 0xFF);  // nothing beyond the range

    EXPECT_EQ(ReadBufferByte(0x2000), consoleBefore);  // the console's buffer was not touched
    Close();
  }
}

TEST_F(EpromJobValue, AJobWithoutATypeOrOnTheGalAdapterIsRefused) {
  Open("adapter = standard\nsocket1 = 27C256\n");
  settings.galMode = false;
  settings.currentTypeIndex = 1;  // the console state would allow it
  EpromJob job = Job(EpromOperation::BlankTest, AdapterKind::Standard, 4);
  job.typeChosen = false;
  EXPECT_FALSE(RunEpromOperation(job, dataBuffer, log).ran);
  job = Job(EpromOperation::BlankTest, AdapterKind::Gal, 4);
  EXPECT_FALSE(RunEpromOperation(job, dataBuffer, log).ran);
  EXPECT_TRUE(bus.events().empty());
}

}  // namespace
}  // namespace vk
