// The batch program writes its images beside the old file and renames them
// over it: a save that a full file system, a file-size limit or a read-only
// directory stops leaves the old image as it was, with nothing beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "files/binary_image.h"
#include "files/intel_hex_image.h"
#include "files/srecord_image.h"
#include "settings/console/programmer_settings.h"
#include "support/obstructed_save.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using test::SaveObstacle;

TEST(ImageSaveObstacle, SaveThatCannotBeWrittenKeepsTheOldImage) {
  InitProgrammerSettings(AllocateDataBuffer(kDefaultBankCount));
  std::vector<std::uint8_t> image;
  for (std::uint32_t a = 0; a <= 0xFFFF; ++a) image.push_back(static_cast<std::uint8_t>(a * 13));
  std::string old;
  for (int i = 0; i < 3000; ++i) old += static_cast<char>(i % 251);
  const struct {
    const char* file;
    bool (*save)(const std::string&, std::uint32_t, std::span<const std::uint8_t>, std::string&);
  } writers[] = {{"image.bin", SaveBinaryImage}, {"image.hex", SaveIntelHexImage}, {"image.s28", SaveSRecordImage}};
  test::ObstacleTally tally;
  for (const auto& writer : writers) {
    for (SaveObstacle obstacle : test::kSaveObstacles) {
      SCOPED_TRACE(std::string(writer.file) + ", " + test::Describe(obstacle));
      test::TempDir dir;
      const test::ObstructedSave result = test::RunObstructedSave(obstacle, dir.path(), writer.file, old, [&] {
        std::string error;
        // 64 KB: the obstacle lets a few KB through at most.
        return writer.save(dir / writer.file, 0, image, error) ? std::string("saved") : error;
      });
      if (!tally.Ran(obstacle, result)) continue;
      EXPECT_NE(result.report.find(std::string(writer.file) + ": cannot be written"), std::string::npos)
          << result.report;
      EXPECT_TRUE(result.fileAfter == old) << "the image now holds " << result.fileAfter.size() << " bytes";
      EXPECT_EQ(result.entries, std::vector<std::string>{writer.file}) << "nothing left beside it";
    }
  }
  if (tally.NoneRan()) GTEST_SKIP() << tally.Skipped();
}

}  // namespace
}  // namespace vk
