#include <gtest/gtest.h>

#include "platform/speaker.h"
#include "shell/console_files_fixture.h"
#include "shell/data_file_commands.h"
#include "support/obstructed_save.h"

namespace vk::test {
namespace {

class BinarySaveObstacleTest : public ConsoleFilesTest {
 protected:
  void SetUp() override {
    ConsoleFilesTest::SetUp();
    platform::UseSpeaker(&speaker);
    // The low byte of a * 7 gives a pattern unlike the old image: address 37 holds 259 - 256 = 3,
    // where the image has 37.
    for (std::int32_t a = 0; a <= 0xFFFF; ++a) WriteBufferByte(a, static_cast<std::uint8_t>(a * 7));
  }
  void TearDown() override {
    // The recorder is a member of the fixture, so it is detached before it is destroyed.
    platform::UseSpeaker(nullptr);
    ConsoleFilesTest::TearDown();
  }
  platform::RecordingSpeaker speaker;
};

// 64 KB over an image of 3000 bytes: the obstacle lets a few KB through at
// most, so a save in place would have cut the old image.
TEST_F(BinarySaveObstacleTest, SaveThatCannotBeWrittenKeepsTheOldImageAndAsksTheDriveQuestion) {
  std::string old;
  for (int i = 0; i < 3000; ++i) old += static_cast<char>(i % 251);
  ObstacleTally tally;
  for (SaveObstacle obstacle : kSaveObstacles) {
    SCOPED_TRACE(Describe(obstacle));
    ObstructedSave result = RunObstructedSave(obstacle, dir.path(), "image.bin", old, [&] {
      settings.fileName = dir / "image.bin";
      settings.fileStart = 0;
      settings.fileEnd = 0xFFFF;
      answers = {tv::cmYes, tv::cmNo};  // overwrite, then give up
      SaveDataRange();
      std::string shown;
      for (const ShownBox& box : boxes) shown += box.text + " | " + std::to_string(box.options) + "\n";
      return shown + "tones " + std::to_string(speaker.tones.size());
    });
    if (!tally.Ran(obstacle, result)) continue;
    EXPECT_EQ(result.report,
              "Soll vorhandene Datei überschrieben werden! | 769\n"
              "Laufwerk nicht bereit!  Wiederholen ? | 768\n"
              "tones 1");
    EXPECT_TRUE(result.fileAfter == old) << "the image now holds " << result.fileAfter.size() << " bytes";
    EXPECT_EQ(result.entries, std::vector<std::string>{"image.bin"}) << "nothing left beside it";
  }
  if (tally.NoneRan()) GTEST_SKIP() << tally.Skipped();
}

}  // namespace
}  // namespace vk::test
