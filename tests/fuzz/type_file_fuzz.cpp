// A type file of any bytes in the start directory: loading it, showing every
// record's type line and making each record current must stay inside the
// list, the geometry table and the fuse map; a record made current gives a
// GAL kind of 0..3 or a row of the geometry table, else the target aborts.
#include <algorithm>
#include <cstdlib>

#include "chips/eprom_kinds.h"
#include "fuzz_support.h"
#include "settings/console/programmer_settings.h"
#include "types/console/console_types.h"
#include "types/type_files.h"
#include "types/type_line.h"
#include "types/type_list.h"
#include "types/type_select.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  vk::fuzz::SetUpConsoleState(1);
  // The first byte picks the family, the rest is the file.
  static const char* const kFiles[] = {"EPROM08B.TYP", "EPROM16B.TYP", "GAL.TYP"};
  int family = data[0] % 3;
  vk::fuzz::WriteInput(kFiles[family], data + 1, size - 1);
  vk::settings.typeFileNo = static_cast<std::uint16_t>(family + 1);
  vk::settings.galMode = family == 2;
  vk::settings.wideAdapter = family == 1;
  vk::LoadTypeList();
  for (int position = 1; position <= vk::typeList.count; ++position) {
    vk::TypeLine(position);
    if (!vk::SelectType(position, true)) continue;
    if (vk::settings.currentTypeIndex != position) std::abort();
    if (vk::settings.galMode) {
      if (vk::settings.galKind > 3) std::abort();
      continue;
    }
    // An EPROM record makes a row of the geometry table current, and the
    // whole chip the range.
    if (std::find_if(vk::kEpromKinds.begin(), vk::kEpromKinds.end(), [](const vk::EpromKind& kind) {
          return kind.geometry == vk::settings.currentGeometry;
        }) == vk::kEpromKinds.end())
      std::abort();
    if (vk::settings.epromStart != 0 ||
        vk::settings.epromEnd != static_cast<std::int32_t>(vk::settings.currentGeometry.lastAddress))
      std::abort();
  }
  return 0;
}
