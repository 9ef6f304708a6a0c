#include <gtest/gtest.h>

#include "inputs/message_box.h"
#include "platform/speaker.h"
#include "support/obstructed_save.h"
#include "tv/commands.h"
#include "type_fixture.h"
#include "types/console/save_type_list.h"

namespace vk::test {
namespace {

using TypeSaveObstacleTest = TypeSaveFixture;

// The whole list (400 records, 20000 bytes) never fits; a save that wrote the
// file in place would leave it cut short or empty.
TEST_F(TypeSaveObstacleTest, SaveThatCannotBeWrittenKeepsTheOldFileAndAsksTheDriveQuestion) {
  const std::string old = FileBytes(NumberedTypes(3, 4));
  ObstacleTally tally;
  for (SaveObstacle obstacle : kSaveObstacles) {
    SCOPED_TRACE(Describe(obstacle));
    ObstructedSave result = RunObstructedSave(obstacle, start.path(), "EPROM08B.TYP", old, [&] {
      UseList(1, NumberedTypes(400));  // as loaded from the old file
      std::string asked;
      SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
        asked += text + " | " + std::to_string(options) + " | tones " + std::to_string(speaker.tones.size()) + "\n";
        return tv::cmNo;
      });
      const bool saved = SaveTypeList();
      return asked + (saved ? "saved" : "given up");
    });
    if (!tally.Ran(obstacle, result)) continue;
    EXPECT_EQ(result.report, "Laufwerk nicht bereit!  Wiederholen ? | 768 | tones 1\ngiven up");
    EXPECT_TRUE(result.fileAfter == old) << "the file now holds " << result.fileAfter.size() << " bytes";
    EXPECT_EQ(result.entries, std::vector<std::string>{"EPROM08B.TYP"}) << "nothing left beside it";
  }
  if (tally.NoneRan()) GTEST_SKIP() << tally.Skipped();
}

}  // namespace
}  // namespace vk::test
