// The Intel HEX reader by the console's rules on any file: it must place bytes only inside
// the data buffer (one bank here, so that high addresses are refused) and end.
#include <cstdlib>
#include <functional>

#include "buffer/buffer_bytes.h"
#include "files/intel_hex_image.h"
#include "fuzz_support.h"
#include "settings/console/programmer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(1);
  vk::TextFileReader file;
  if (!file.Open(vk::fuzz::WriteInput("INPUT.HEX", data, size), vk::IntelHexImageLimits())) std::abort();
  const vk::ImageRead read =
      vk::ReadIntelHexImage(file, vk::ConsoleRecordRules(static_cast<std::uint32_t>(vk::settings.bufferEnd)));
  if (!read.data.empty() && read.data.highest() > static_cast<std::uint32_t>(vk::settings.bufferEnd)) std::abort();
  read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  return 0;
}
