/*
 * Builds the skip message from the missing path and the CMake option to set.
 */
#include "support/test_paths.h"

namespace vk::test {

std::string MissingTestDataNotice(const std::string& path) {
  return "SKIPPED, outside test data missing: " + path + " (configure with -DVK_TESTDATA_DIR=<folder holding jedec/>)";
}

}  // namespace vk::test
