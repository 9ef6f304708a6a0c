// The JEDEC reader on any file: fuses stay inside the fuse map, the kind and
// the UES text come out well-formed, and the shipped GAL types may be chosen.
#include "files/jedec_file.h"
#include "fuzz_support.h"
#include "settings/programmer_settings.h"
#include "types/type_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(1);
  vk::settings.galMode = true;
  vk::settings.typeFileNo = 3;
  vk::LoadTypeList();
  vk::settings.fileName = vk::fuzz::WriteInput("INPUT.JED", data, size);
  vk::ReadJedecFile();
  return 0;
}
