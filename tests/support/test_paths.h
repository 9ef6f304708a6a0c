#pragma once
// Where tests find the source tree, the build tree and the outside test data.
#include <string>

namespace vk::test {

inline std::string SourceDir() { return VK_SOURCE_DIR; }
inline std::string BinaryDir() { return VK_BINARY_DIR; }
inline std::string TestDataDir() { return VK_TESTDATA_DIR; }

}  // namespace vk::test
