#include "types/console/console_types.h"
#include "types/type_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/load_sources.h"
#include "type_fixture.h"
#include "types/console/save_type_list.h"

namespace vk::test {
namespace {

class TypeFilesTest : public TypeFixture {};

TEST_F(TypeFilesTest, RecordsWithLeftoversComeBackByteForByte) {
  // MakeType fills the record with letters before setting its texts, so comparing whole records
  // also shows whether the bytes behind a text survive a load and a save.
  std::vector<ChipType> records = {MakeType("27C256", 4), MakeType("2764", 2, 1), MakeType("2716", 0, 2)};
  // A text shortened in place: the old characters stay behind the length byte.
  records[1].bytes[ChipType::kMakerOffset] = 2;
  start.Write("EPROM08B.TYP", FileBytes(records));
  settings.typeFileNo = 1;

  LoadTypeList();
  ASSERT_EQ(typeList.count, 3);
  EXPECT_EQ(ListRecords(), records);
  // The maker was stored as "Intel" with length 5; with the length byte set to 2 it reads "In",
  // though "tel" is still in the record.
  EXPECT_EQ(typeList.at(2).maker(), "In");

  typeList.modified = true;
  ASSERT_TRUE(SaveTypeList());
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(records));
}

// One length to cut a type file to, and the number of records a load must find in it.
struct FileCase {
  const char* what;
  std::size_t bytes;
  int count;
};

class TypeFileSizeTest : public TypeFilesTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(TypeFileSizeTest, LoadsWholeRecordsOnly) {
  std::string bytes = FileBytes(NumberedTypes(25));
  // 25 records of 50 bytes give 1250 bytes to cut from. A cut at 1025 leaves 20 records and 25
  // bytes over, and the piece must not count as a record.
  start.Write("EPROM08B.TYP", bytes.substr(0, GetParam().bytes));
  settings.typeFileNo = 1;
  // Set to something other than 0 beforehand, so that the check below proves the load itself
  // resets it.
  settings.currentTypeIndex = 3;

  LoadTypeList();
  EXPECT_EQ(typeList.count, GetParam().count);
  EXPECT_EQ(typeList.loadedFileNo, 1);
  EXPECT_EQ(settings.currentTypeIndex, 0) << "a newly loaded list has no current type";
  if (GetParam().count > 0) {
    // Positions in the list start at 1, so the last of 20 records is at(20) and bears the name
    // T20.
    EXPECT_EQ(typeList.at(GetParam().count).name(), "T" + std::to_string(GetParam().count));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TypeFileSizeTest,
                         ::testing::Values(FileCase{"empty", 0, 0}, FileCase{"twenty", 1000, 20},
                                           FileCase{"twenty and a piece", 1025, 20}, FileCase{"less than one", 49, 0}),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in these names, so
                           // the blanks go: "less than one" becomes "lessthanone".
                           std::string name = info.param.what;
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(TypeFilesTest, EmptyListSavesAsEmptyFile) {
  start.Write("EPROM08B.TYP", FileBytes(NumberedTypes(2)));
  settings.typeFileNo = 1;
  LoadTypeList();
  DeleteType(1, settings.currentTypeIndex);
  DeleteType(1, settings.currentTypeIndex);
  ASSERT_TRUE(SaveTypeList());
  EXPECT_TRUE(std::filesystem::exists(start / "EPROM08B.TYP"));
  EXPECT_EQ(start.Read("EPROM08B.TYP"), "");
}

TEST_F(TypeFilesTest, FileOfMoreThan400RecordsIsNeverCutShort) {
  std::vector<ChipType> records = NumberedTypes(401);
  start.Write("EPROM08B.TYP", FileBytes(records));
  settings.typeFileNo = 1;

  LoadTypeList();
  ASSERT_EQ(typeList.count, 400);
  EXPECT_EQ(typeList.at(400).name(), "T400");
  EXPECT_FALSE(InsertType(401, MakeType("NEW"), settings.currentTypeIndex)) << "a full list takes no more";
  EXPECT_EQ(typeList.count, 400);

  ASSERT_TRUE(SaveTypeList());
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(records));

  // After a deletion the record beyond the slots is still written, behind the list.
  DeleteType(1, settings.currentTypeIndex);
  ASSERT_TRUE(SaveTypeList());
  records.erase(records.begin());
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(records));
}

TEST_F(TypeFilesTest, SameFamilyIsNotLoadedAgain) {
  start.Write("EPROM08B.TYP", FileBytes(NumberedTypes(3)));
  settings.typeFileNo = 1;
  LoadTypeList();
  settings.currentTypeIndex = 2;
  // The file grows to five records behind the list's back. The second load goes by the family
  // number, so the three records in memory and the chosen type stay, and edits not yet saved would
  // survive too.
  start.Write("EPROM08B.TYP", FileBytes(NumberedTypes(5)));

  LoadTypeList();
  EXPECT_EQ(typeList.count, 3);
  EXPECT_EQ(settings.currentTypeIndex, 2);
}

TEST_F(TypeFilesTest, ShippedDefaultStandsInForAMissingFileAndIsNeverWritten) {
  std::string defaults = FileBytes(NumberedTypes(4, 0));
  shipped.Write("GAL.TYP", defaults);
  settings.typeFileNo = 3;
  settings.galMode = true;

  LoadTypeList();
  ASSERT_EQ(typeList.count, 4);
  EXPECT_EQ(typeList.loadedFileNo, 3);

  DeleteType(4, settings.currentTypeIndex);
  ASSERT_TRUE(SaveTypeList());
  EXPECT_EQ(start.Read("GAL.TYP"), FileBytes(NumberedTypes(3, 0)));
  EXPECT_EQ(shipped.Read("GAL.TYP"), defaults);
}

TEST_F(TypeFilesTest, FileInStartDirectoryWinsEvenWhenEmpty) {
  shipped.Write("EPROM08B.TYP", FileBytes(NumberedTypes(4)));
  // The existence of the file decides, not its size: a list the operator emptied must not fill up
  // with the defaults again.
  start.Write("EPROM08B.TYP", "");
  settings.typeFileNo = 1;
  LoadTypeList();
  EXPECT_EQ(typeList.count, 0);
  EXPECT_EQ(typeList.loadedFileNo, 1);
}

TEST_F(TypeFilesTest, FamilyWithoutAnyFileEmptiesTheList) {
  start.Write("EPROM08B.TYP", FileBytes(NumberedTypes(3)));
  settings.typeFileNo = 1;
  LoadTypeList();
  settings.currentTypeIndex = 1;

  // The 16-bit adapter: neither the start directory nor the defaults have its file.
  settings.typeFileNo = 2;
  LoadTypeList();
  EXPECT_EQ(typeList.count, 0) << "the 8-bit list must not be saved as EPROM16B.TYP";
  EXPECT_EQ(settings.currentTypeIndex, 0);
  // A type added to that empty list survives detecting the same adapter again.
  ASSERT_TRUE(InsertType(1, MakeType("27C1024"), settings.currentTypeIndex));
  LoadTypeList();
  EXPECT_EQ(typeList.count, 1);

  // A start-directory entry that is no file counts as missing too.
  start.MakeDir("GAL.TYP");
  shipped.Write("GAL.TYP", FileBytes(NumberedTypes(4)));
  settings.typeFileNo = 3;
  settings.galMode = true;
  LoadTypeList();
  EXPECT_EQ(typeList.count, 0);
}

TEST_F(TypeFilesTest, ShippedDirectoryLiesBesideTheBinary) {
  SetShippedTypesDir("");
  std::string dir = ShippedTypesDir();
  // On Linux this link names the running binary, so the expected paths hold wherever the test was
  // built.
  std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_THAT(dir, ::testing::AnyOf((exeDir / "types/").string(),
                                    (exeDir.parent_path() / "share/veldraskonit/types/").string()));
  SetShippedTypesDir("/somewhere/else");
  // The path was set without a closing slash; ShippedTypesDir adds it, so a file name can be
  // appended directly.
  EXPECT_EQ(ShippedTypesDir(), "/somewhere/else/");
}

// Whatever lies under the type file's name, the load ends at once with an
// empty list of the family, and reads nothing it cannot hold.
TEST_F(TypeFilesTest, AnythingButATypeFileLoadsAsAnEmptyList) {
  shipped.Write("EPROM08B.TYP", FileBytes(NumberedTypes(2)));  // must not stand in either
  for (const LoadSourceCase& source : LoadSourceCases()) {
    SCOPED_TRACE(source.what);
    // The previous source may have left something other than a plain file here, so the name is
    // cleared before the next one is made.
    std::filesystem::remove_all(start / "EPROM08B.TYP");
    ASSERT_EQ(source.make(start, "EPROM08B.TYP"), "");
    // The outcome is returned as a number because the same function may run through ReadAsNobody.
    // InitTypeList comes first, or the second source would be skipped as a family already loaded;
    // the count of 7 exposes a load that leaves the list untouched.
    const auto load = [] {
      InitTypeList();
      typeList.count = 7;
      settings.typeFileNo = 1;
      LoadTypeList();
      return typeList.count == 0 && typeList.loadedFileNo == 1 && typeList.beyondSlots.empty() ? 0 : 1;
    };
    EXPECT_EQ(source.unreadable ? ReadAsNobody(load) : load(), 0);
  }
}

}  // namespace
}  // namespace vk::test
