#pragma once
// Where tests find the source tree, the build tree and the outside test data.
#include <string>

namespace vk::test {

inline std::string SourceDir() { return VK_SOURCE_DIR; }
inline std::string BinaryDir() { return VK_BINARY_DIR; }
inline std::string TestDataDir() { return VK_TESTDATA_DIR; }

// The reason a test gives when it skips for want of the outside files: it names
// what is missing and how to point the build at it, so that a run without them
// does not pass for a run that checked them.
std::string MissingTestDataNotice(const std::string& path);

}  // namespace vk::test
