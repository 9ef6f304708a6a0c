/*
 * Checks the text form of port events and the two buses that log accesses: one keeps events in
 * memory, the other appends them to a trace file. Both can stand in front of another bus, pass
 * writes, reads and waits on to it, and log the value that it answered. The trace tests put a
 * recording bus behind the trace bus, so the file text and the accesses that got through can be
 * compared.
 */
#include "platform/port_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace vk::platform {
namespace {

using Kind = PortEvent::Kind;

TEST(FormatPortEvent, GivesTheTraceLineOfEachKind) {
  struct Case {
    PortEvent event;
    const char* line;
  };
  // Ports are padded to three hex digits and values to two, so 0x80 becomes 0x080, while a longer
  // port such as 0x1234 is not cut. Waits are written in decimal and leave the port out.
  const Case cases[] = {
      {{Kind::Out, 0x284, 0xC0}, "out 0x284 0xC0"},
      {{Kind::In, 0x287, 0xFF}, "in 0x287 0xFF"},
      {{Kind::Wait, 0, 1000}, "wait 1000"},
      {{Kind::Out, 0x2F7, 0x05}, "out 0x2F7 0x05"},
      {{Kind::In, 0x080, 0x00}, "in 0x080 0x00"},
      {{Kind::Out, 0x1234, 0x0A}, "out 0x1234 0x0A"},
      {{Kind::Wait, 0, 0}, "wait 0"},
      {{Kind::Wait, 0, 65535}, "wait 65535"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPortEvent(c.event), c.line);
    // The second formatter writes into the caller's buffer and returns the length. The string is
    // built from pointer and length, so the check does not rely on a terminating zero.
    char line[kPortEventLineMax];
    EXPECT_EQ(std::string(line, FormatPortEventInto(c.event, line)), c.line);
  }
}

TEST(RecordingBus, WithoutInnerBusAnswersFfOrTheSetValueAndRecordsInOrder) {
  RecordingBus bus;
  EXPECT_EQ(bus.In(0x287), 0xFF);
  bus.SetInValue(0x287, 0xF7);
  bus.SetInValue(0x281, 0x12);
  bus.SetInValue(0x287, 0xFD);  // the latest value counts
  bus.Out(0x284, 0xC0);
  EXPECT_EQ(bus.In(0x287), 0xFD);
  EXPECT_EQ(bus.In(0x281), 0x12);
  EXPECT_EQ(bus.In(0x286), 0xFF);
  bus.NoteWait(10);
  EXPECT_THAT(bus.events(), testing::ElementsAre(PortEvent{Kind::In, 0x287, 0xFF}, PortEvent{Kind::Out, 0x284, 0xC0},
                                                 PortEvent{Kind::In, 0x287, 0xFD}, PortEvent{Kind::In, 0x281, 0x12},
                                                 PortEvent{Kind::In, 0x286, 0xFF}, PortEvent{Kind::Wait, 0, 10}));
  bus.Clear();
  EXPECT_TRUE(bus.events().empty());
}

TEST(RecordingBus, PassesEverythingToTheInnerBusAndRecordsWhatItAnswered) {
  RecordingBus inner;
  inner.SetInValue(0x287, 0x00);
  // The two buses hold different values for port 0x287, 0x00 inside and 0x55 outside, so the read
  // below shows which of them answered.
  RecordingBus outer(&inner);
  outer.SetInValue(0x287, 0x55);  // ignored: the inner bus answers
  outer.Out(0x285, 0x01);
  EXPECT_EQ(outer.In(0x287), 0x00);
  outer.NoteWait(3);
  outer.OutFromSignal(0x284, 0x00);
  const std::vector<PortEvent> expected = {
      {Kind::Out, 0x285, 0x01}, {Kind::In, 0x287, 0x00}, {Kind::Wait, 0, 3}, {Kind::Out, 0x284, 0x00}};
  EXPECT_EQ(outer.events(), expected);
  EXPECT_EQ(inner.events(), expected);
}

TEST(TraceBus, WritesEachLineThroughAtOnceAndAppendsToAnOldTrace) {
  test::TempDir dir;
  const std::string path = dir.Write("trace.txt", "old line\n");
  // Declared before the trace bus, which forwards to it, so that it is destroyed after it.
  RecordingBus card;
  card.SetInValue(0x287, 0xF7);
  TraceBus trace(card, path);
  ASSERT_TRUE(trace.ok());

  trace.Out(0x284, 0xC0);
  // Nothing buffered: the line is in the file while the bus still lives.
  EXPECT_EQ(dir.Read("trace.txt"), "old line\nout 0x284 0xC0\n");
  EXPECT_EQ(trace.In(0x287), 0xF7);
  trace.NoteWait(1000);
  trace.OutFromSignal(0x285, 0x00);
  EXPECT_EQ(dir.Read("trace.txt"), "old line\nout 0x284 0xC0\nin 0x287 0xF7\nwait 1000\nout 0x285 0x00\n");
  EXPECT_EQ(card.events(),
            (std::vector<PortEvent>{
                {Kind::Out, 0x284, 0xC0}, {Kind::In, 0x287, 0xF7}, {Kind::Wait, 0, 1000}, {Kind::Out, 0x285, 0x00}}));
}

TEST(TraceBus, ReportsAFileThatCannotBeOpenedAndStillPassesAccessesOn) {
  test::TempDir dir;
  RecordingBus card;
  // The parent directory does not exist, so creating the file fails as well as opening it.
  TraceBus trace(card, dir / "missing/trace.txt");
  EXPECT_FALSE(trace.ok());
  trace.Out(0x284, 0x01);
  EXPECT_EQ(card.events().size(), 1u);
  // A FIFO that no one reads is refused at once instead of holding the start.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A plain open of a FIFO for writing waits until a reader appears, so a blocking open would hang
  // the test here.
  EXPECT_FALSE(TraceBus(card, dir / "fifo").ok());
}

}  // namespace
}  // namespace vk::platform
