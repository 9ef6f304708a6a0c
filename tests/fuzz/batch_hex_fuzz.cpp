// The batch program's Intel HEX reader (with extended address records) on any
// file: it places bytes only inside the data buffer, names the faulty line,
// and its result can be applied.
#include <cstdlib>
#include <functional>
#include <string>

#include "buffer/buffer_bytes.h"
#include "files/intel_hex_image.h"
#include "fuzz_support.h"
#include "settings/console/programmer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(2);
  vk::TextFileReader file;
  if (!file.Open(vk::fuzz::WriteInput("input.hex", data, size), vk::IntelHexImageLimits())) std::abort();
  // The batch program's rules; with --allow-size-mismatch what lies beyond is counted.
  vk::RecordRules rules;
  rules.bufferEnd = static_cast<std::uint32_t>(vk::settings.bufferEnd);
  rules.countBeyond = size % 2 == 1;
  const vk::ImageRead read = vk::ReadIntelHexImage(file, rules);
  if (read.faulty && read.diagnostics.empty()) std::abort();
  if (!read.data.empty() && read.data.highest() > static_cast<std::uint32_t>(vk::settings.bufferEnd)) std::abort();
  read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  return 0;
}
