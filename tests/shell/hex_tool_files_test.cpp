#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "shell/console_files_fixture.h"
#include "shell/data_file_commands.h"

namespace vk::test {
namespace {

// Files written by a real tool load byte-identical to the image at its address.
class SrecCatTest : public ConsoleFilesTest {
 protected:
  void SetUp() override {
    ConsoleFilesTest::SetUp();
    // A skip in SetUp also keeps the test body from running.
    if (std::system("command -v srec_cat >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "srec_cat (Debian srecord) not installed";
  }

  // The seed fixes the bytes, so a failing variant can be repeated exactly.
  std::string Image(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    dir.Write("image.bin", bytes);
    return bytes;
  }

  void Convert(const std::string& options, const std::string& out) {
    const std::string command =
        "srec_cat " + dir / "image.bin" + " -binary " + options + " -o " + dir / out + " -intel";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

TEST_F(SrecCatTest, SixteenBitAddressFilesLoadByteIdentical) {
  struct Variant {
    std::uint32_t offset;
    std::size_t size;
    int blockSize;
  };
  // Each variant ends at or below FFFF (8000 + 8000 bytes ends right there), so two address bytes
  // are enough for its records.
  for (const Variant v : {Variant{0x0000, 0x10000, 16}, Variant{0x0100, 3000, 32}, Variant{0x4321, 0x1000, 100},
                          Variant{0x8000, 0x8000, 64}, Variant{0x0007, 777, 1}}) {
    SCOPED_TRACE(testing::Message() << "offset " << v.offset << " block size " << v.blockSize);
    UseBanks(2);
    const std::string image = Image(v.size, v.offset + v.blockSize);
    char options[96];
    std::snprintf(options, sizeof options, "-offset 0x%X -address-length=2 -output_block_size=%d", v.offset,
                  v.blockSize);
    Convert(options, "image.hex");
    settings.fileName = dir / "image.hex";
    LoadDataFile();
    EXPECT_TRUE(boxes.empty());
    // The model covers the whole buffer, so bytes written outside the image fail too.
    auto model = FreshModel();
    for (std::size_t k = 0; k < image.size(); ++k) model[v.offset + k] = static_cast<std::uint8_t>(image[k]);
    ExpectBuffer(model);
  }
}

// srec_cat's default output starts with an extended linear address record:
// the console reads it as the batch program does.
TEST_F(SrecCatTest, DefaultOutputStartsWithExtendedAddressAndLoads) {
  const std::string image = Image(256, 1);
  Convert("", "image.HEX");
  ASSERT_TRUE(dir.Read("image.HEX").starts_with(":020000040000FA"));
  settings.fileName = dir / "image.HEX";
  LoadDataFile();
  EXPECT_TRUE(boxes.empty());
  auto model = FreshModel();
  for (std::size_t k = 0; k < image.size(); ++k) model[k] = static_cast<std::uint8_t>(image[k]);
  ExpectBuffer(model);
}

}  // namespace
}  // namespace vk::test
