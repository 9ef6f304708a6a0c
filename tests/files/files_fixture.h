#pragma once
// A clean buffer and settings for each file test and a temporary directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "buffer/data_buffer.h"
#include "settings/console/programmer_settings.h"
#include "support/temp_dir.h"
#include "types/console/program_state.h"

namespace vk::test {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(2); }

  // A clean buffer of banks banks and clean settings; the rest stays.
  void UseBanks(int banks) { InitProgrammerSettings(AllocateDataBuffer(banks)); }

  // Every buffer byte equal to the model.
  static void ExpectBuffer(const std::vector<std::uint8_t>& model) {
    for (std::uint32_t a = 0; a < model.size(); ++a) {
      if (ReadBufferByte(a) != model[a]) {
        ADD_FAILURE() << "buffer byte at 0x" << std::hex << a << " is 0x" << int{ReadBufferByte(a)} << ", expected 0x"
                      << int{model[a]};
        return;
      }
    }
  }

  static std::vector<std::uint8_t> FreshModel() {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(settings.bufferEnd) + 1, 0xFF);
  }

  TempDir dir;
};

}  // namespace vk::test
