// The JEDEC reader on any file: fuses stay inside the fuse map, the kind
// (0..3) and the UES text (eight characters) come out well-formed, and the
// kind's shipped GAL type is chosen; a broken rule aborts.
#include <cstdlib>

#include "types/console/console_types.h"
#include "buffer/fuse_map.h"
#include "files/jedec_file.h"
#include "fuzz_support.h"
#include "settings/programmer_settings.h"
#include "types/type_files.h"
#include "types/type_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(1);
  vk::settings.galMode = true;
  vk::settings.typeFileNo = 3;
  vk::LoadTypeList();
  vk::TextFileReader file;
  if (!file.Open(vk::fuzz::WriteInput("INPUT.JED", data, size), vk::JedecFileLimits())) std::abort();
  const vk::JedecRead read = vk::ReadJedecFile(file);
  if (read.galKind && *read.galKind != 0 && *read.galKind != 2) std::abort();
  vk::TakeJedecFuses(read);
  vk::MakeGalKindTypeCurrent();
  if (vk::settings.galKind > 3) std::abort();
  if (vk::uesText.size() != 8) std::abort();
  // The kind's record of GAL.TYP is current, or none when the list has no such record.
  const int current = vk::settings.currentTypeIndex;
  if (current != 0 && (current != vk::settings.galKind + 1 || current > vk::typeList.count)) std::abort();
  return 0;
}
