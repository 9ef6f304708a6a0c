// The console's Intel HEX reader on any file: it must stay inside the data
// buffer (one bank here, so that high addresses are refused) and end.
#include "files/hex_file.h"
#include "fuzz_support.h"
#include "settings/programmer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(1);
  vk::settings.fileName = vk::fuzz::WriteInput("INPUT.HEX", data, size);
  vk::ReadHexFile();
  return 0;
}
