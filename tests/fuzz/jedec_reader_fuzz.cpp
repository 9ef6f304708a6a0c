// The JEDEC reader on any file, and the console's load of it: fuses stay
// inside the fuse map, the kind (0..3) and the UES text (eight characters)
// come out well-formed, and the kind's shipped GAL type is chosen (or the
// file refused when it is another kind's than the type current from the
// input before); a broken rule aborts.
#include <cstdlib>
#include <string>

#include "types/console/console_types.h"
#include "buffer/fuse_map.h"
#include "files/jedec_file.h"
#include "fuzz_support.h"
#include "settings/console/programmer_settings.h"
#include "shell/data_file_commands.h"
#include "types/type_files.h"
#include "types/type_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(1);
  vk::settings.galMode = true;
  vk::settings.typeFileNo = 3;
  vk::LoadTypeList();
  const std::string path = vk::fuzz::WriteInput("INPUT.JED", data, size);
  vk::TextFileReader file;
  if (!file.Open(path, vk::JedecFileLimits())) std::abort();
  const vk::JedecRead read = vk::ReadJedecFile(file);
  if (read.galKind && *read.galKind != 0 && *read.galKind != 2) std::abort();
  vk::settings.fileName = path;
  const bool loaded = vk::LoadJedecFile();
  if (vk::settings.galKind > 3) std::abort();
  if (loaded && vk::uesText.size() != 8) std::abort();
  // The kind's record of GAL.TYP is current, or none when the list has no such record.
  const int current = vk::settings.currentTypeIndex;
  if (current != 0 && (current != vk::settings.galKind + 1 || current > vk::typeList.count)) std::abort();
  return 0;
}
