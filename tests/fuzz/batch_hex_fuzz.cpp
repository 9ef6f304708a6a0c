// The batch program's Intel HEX reader (with extended address records) on any
// file: it either loads inside the data buffer or names the faulty line.
#include <cstdlib>
#include <string>

#include "files/intel_hex_image.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(2);
  vk::ImageExtent extent;
  std::string error;
  if (!vk::LoadIntelHexImage(vk::fuzz::WriteInput("input.hex", data, size), extent, error) && error.empty())
    std::abort();
  return 0;
}
