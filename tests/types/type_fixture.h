#pragma once
// A clean type state for one test: settings and list at their start values, the
// process in a start directory of its own, the shipped defaults in another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "inputs/message_box.h"
#include "platform/file_identity.h"
#include "platform/speaker.h"
#include "settings/console/programmer_settings.h"
#include "support/temp_dir.h"
#include "types/chip_kinds.h"
#include "types/console/program_state.h"
#include "types/type_files.h"
#include "types/type_list.h"

namespace vk::test {

// A record as a type file holds it, with leftovers behind each text.
inline ChipType MakeType(const std::string& name, std::uint16_t chipKind = 0, std::uint16_t vppLevel = 0,
                         const std::string& maker = "Intel", const std::string& description = "test part") {
  ChipType type;
  for (std::size_t i = 0; i < type.bytes.size(); ++i) type.bytes[i] = static_cast<std::uint8_t>('a' + i % 26);
  type.SetText(ChipType::kNameOffset, ChipType::kNameMax, name);
  type.SetText(ChipType::kMakerOffset, ChipType::kMakerMax, maker);
  type.SetText(ChipType::kDescriptionOffset, ChipType::kDescriptionMax, description);
  type.SetWord(ChipType::kProgTimeOffset, 10);
  type.SetWord(ChipType::kMaxProgCyclesOffset, 25);
  type.SetWord(ChipType::kOverprogFactorOffset, 3);
  type.SetWord(ChipType::kVppLevelOffset, vppLevel);
  type.SetWord(ChipType::kVccProgOffset, 1);
  type.SetWord(ChipType::kChipKindOffset, chipKind);
  return type;
}

inline std::string FileBytes(const std::vector<ChipType>& records) {
  std::string bytes;
  for (const ChipType& r : records) bytes.append(reinterpret_cast<const char*>(r.bytes.data()), ChipType::kSize);
  return bytes;
}

// n records named T1, T2, ... of the given kind.
inline std::vector<ChipType> NumberedTypes(int n, std::uint16_t chipKind = 0) {
  std::vector<ChipType> records;
  for (int i = 1; i <= n; ++i) records.push_back(MakeType("T" + std::to_string(i), chipKind));
  return records;
}

class TypeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    oldDir_ = old;
    ASSERT_EQ(::chdir(start.path().c_str()), 0);
    SetShippedTypesDir(shipped.path());
    ResetProgramState(12);
  }
  void TearDown() override {
    SetShippedTypesDir("");
    ASSERT_EQ(::chdir(oldDir_.c_str()), 0);
  }

  // The list as it stands in memory, set directly.
  void UseList(std::uint16_t typeFileNo, const std::vector<ChipType>& records) {
    settings.typeFileNo = typeFileNo;
    settings.galMode = typeFileNo == 3;
    for (std::size_t i = 0; i < records.size(); ++i) typeList.records[i] = records[i];
    typeList.count = static_cast<std::uint16_t>(records.size());
    typeList.loadedFileNo = typeFileNo;
    // As a load leaves it: the file as it is now is the one the list came from.
    typeList.fileOnDisk = platform::IdentityOf(TypeFileName(typeFileNo));
  }
  std::vector<ChipType> ListRecords() const {
    return std::vector<ChipType>(typeList.records.begin(), typeList.records.begin() + typeList.count);
  }

  TempDir start;
  TempDir shipped;

 private:
  std::string oldDir_;
};

// For saves: a recording speaker for the warning tone, and no message box
// handler left behind.
class TypeSaveFixture : public TypeFixture {
 protected:
  void SetUp() override {
    TypeFixture::SetUp();
    platform::UseSpeaker(&speaker);
  }
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    platform::UseSpeaker(nullptr);
    TypeFixture::TearDown();
  }
  platform::RecordingSpeaker speaker;
};

}  // namespace vk::test
