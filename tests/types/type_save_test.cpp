#include <gtest/gtest.h>

#include <filesystem>

#include "inputs/message_box.h"
#include "platform/speaker.h"
#include "tv/commands.h"
#include "type_fixture.h"
#include "types/console/save_type_list.h"

namespace vk::test {
namespace {

class TypeSaveTest : public TypeSaveFixture {
 protected:
  // A directory in the file's place makes every write of it fail.
  void BlockFile() {
    start.MakeDir("EPROM08B.TYP");
    start.Write("EPROM08B.TYP/x", "x");
  }

  std::vector<std::pair<std::string, std::uint16_t>> questions;
};

TEST_F(TypeSaveTest, FailedSaveAnsweredYesWritesTheWholeFileAgain) {
  std::vector<ChipType> records = NumberedTypes(20);
  UseList(1, records);
  BlockFile();
  SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
    questions.emplace_back(text, options);
    std::filesystem::remove_all(start / "EPROM08B.TYP");  // the operator puts the disk right
    return tv::cmYes;
  });

  EXPECT_TRUE(SaveTypeList());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].first, "Laufwerk nicht bereit!  Wiederholen ?");
  EXPECT_EQ(questions[0].second, 0x0300);
  EXPECT_EQ(speaker.tones, (std::vector<platform::RecordingSpeaker::ToneEvent>{{300, 200}}));
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(records));
}

TEST_F(TypeSaveTest, GivingUpKeepsTheListAndTheOldFile) {
  for (std::uint16_t answer : {tv::cmNo, tv::cmCancel}) {
    std::vector<ChipType> records = NumberedTypes(3);
    UseList(1, records);
    BlockFile();
    questions.clear();
    SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
      questions.emplace_back(text, options);
      return answer;
    });

    EXPECT_FALSE(SaveTypeList());
    EXPECT_EQ(questions.size(), 1u) << "asked once, no further message";
    EXPECT_EQ(ListRecords(), records);
    EXPECT_TRUE(std::filesystem::is_directory(start / "EPROM08B.TYP"));
    std::filesystem::remove_all(start / "EPROM08B.TYP");
  }
}

}  // namespace
}  // namespace vk::test
