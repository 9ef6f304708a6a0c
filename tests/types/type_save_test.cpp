#include <gtest/gtest.h>

#include <filesystem>

#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/speaker.h"
#include "tv/commands.h"
#include "type_fixture.h"
#include "types/console/console_types.h"
#include "types/console/save_type_list.h"

namespace vk::test {
namespace {

class TypeSaveTest : public TypeSaveFixture {
 protected:
  // A directory in the file's place makes every write of it fail.
  void BlockFile() {
    // The entry inside keeps the directory from being empty, so a plain remove cannot clear it
    // away; the tests use remove_all.
    start.MakeDir("EPROM08B.TYP");
    start.Write("EPROM08B.TYP/x", "x");
  }

  std::vector<std::pair<std::string, std::uint16_t>> questions;
};

TEST_F(TypeSaveTest, FailedSaveAnsweredYesWritesTheWholeFileAgain) {
  std::vector<ChipType> records = NumberedTypes(20);
  // The obstacle must be there before UseList notes what lies under the name. Put there
  // afterwards, it could pass for a change made since the load and bring up the other question.
  BlockFile();
  UseList(1, records);
  SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
    questions.emplace_back(text, options);
    // Clearing the way inside the handler means the first attempt has failed and the retry
    // succeeds. The retry must not ask about the directory that has since vanished, hence the
    // single question expected below.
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
  // No and Cancel come to the same thing here: the save returns false and the list stays as it
  // was.
  for (std::uint16_t answer : {tv::cmNo, tv::cmCancel}) {
    std::vector<ChipType> records = NumberedTypes(3);
    BlockFile();
    UseList(1, records);
    questions.clear();
    SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
      questions.emplace_back(text, options);
      return answer;
    });

    EXPECT_FALSE(SaveTypeList());
    EXPECT_EQ(questions.size(), 1u) << "asked once, no further message";
    EXPECT_EQ(ListRecords(), records);
    EXPECT_TRUE(std::filesystem::is_directory(start / "EPROM08B.TYP"));
    // Clears the name so that BlockFile can make the directory again for the second answer.
    std::filesystem::remove_all(start / "EPROM08B.TYP");
  }
}

// Another console or an editor saves the type file while this console has
// its list: the save asks, and the operator keeps one of the two versions.
TEST_F(TypeSaveTest, AFileChangedOnDiskSinceTheLoadIsOverwrittenOnlyWhenTheOperatorSaysSo) {
  const std::string kQuestion =
      "Typdatei wurde inzwischen von außen geändert! Diese Fassung speichern? (Nein: die geänderte laden)";
  // The three versions differ in length (3, 5 and 4 records), and theirs also in chip kind, so a
  // comparison shows clearly which one ended up in the file or the list.
  const std::vector<ChipType> loaded = NumberedTypes(3), ours = NumberedTypes(5), theirs = NumberedTypes(4, 7);
  const struct {
    const char* change;
    bool shippedAtLoad;  // the start directory had no file: the shipped default was loaded
    void (*make)(const TempDir& start, const std::string& bytes);
  } changes[] = {
      {"written in place", false,
       [](const TempDir& start, const std::string& bytes) { start.Write("EPROM08B.TYP", bytes); }},
      {"replaced by rename, as editors save", false,
       [](const TempDir& start, const std::string& bytes) {
         // After the rename the name belongs to a different file, whereas writing in place changes
         // the contents of the same one. Both have to be noticed.
         start.Write("EPROM08B.TYP.new", bytes);
         std::filesystem::rename(start / "EPROM08B.TYP.new", start / "EPROM08B.TYP");
       }},
      {"created beside the shipped default", true,
       [](const TempDir& start, const std::string& bytes) { start.Write("EPROM08B.TYP", bytes); }},
  };
  for (const auto& c : changes) {
    for (std::uint16_t answer : {tv::cmYes, tv::cmNo, tv::cmCancel}) {
      SCOPED_TRACE(std::string(c.change) + ", answer " + std::to_string(answer));
      // The round before left a file here. For the shipped case the start directory must be
      // without one, or the load would not reach the default.
      std::filesystem::remove(start / "EPROM08B.TYP");
      (c.shippedAtLoad ? shipped : start).Write("EPROM08B.TYP", FileBytes(loaded));
      // Makes the list forget its family; without this LoadTypeList would take family 1 as already
      // loaded and keep the last round's records.
      InitTypeList();
      settings.typeFileNo = 1;
      LoadTypeList();
      ASSERT_EQ(ListRecords(), loaded);
      // UseList also notes the file's identity again, so the change has to come after it. In the
      // shipped case it notes that the start directory has no such file.
      UseList(1, ours);  // edited in this console
      typeList.modified = true;
      c.make(start, FileBytes(theirs));

      questions.clear();
      SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
        questions.emplace_back(text, options);
        return answer;
      });
      // No returns false although the list is reloaded, because this console's version was not
      // written.
      EXPECT_EQ(SaveTypeList(), answer == tv::cmYes);
      ASSERT_EQ(questions.size(), 1u);
      // The box gets its text in CP437 while the expected string is UTF-8, so the umlauts match
      // only after conversion.
      EXPECT_EQ(platform::Utf8(questions[0].first), kQuestion);
      EXPECT_EQ(questions[0].second, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
      EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(answer == tv::cmYes ? ours : theirs));
      // Cancel leaves both versions alone: ours in memory, theirs on disk.
      EXPECT_EQ(ListRecords(), answer == tv::cmNo ? theirs : ours);
      EXPECT_EQ(typeList.modified, answer != tv::cmNo);  // the reloaded list has no edits

      // Once written or reloaded, the file is this console's again: no question.
      if (answer == tv::cmCancel) continue;
      questions.clear();
      typeList.modified = true;
      EXPECT_TRUE(SaveTypeList());
      EXPECT_TRUE(questions.empty());
    }
    // The shipped default is needed for the three answers of one change and then goes, so that it
    // cannot stand in during another.
    std::filesystem::remove(shipped / "EPROM08B.TYP");
  }
}

}  // namespace
}  // namespace vk::test
