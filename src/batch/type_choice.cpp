#include "batch/type_choice.h"

#include "batch/batch_report.h"
#include "platform/cp437.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"

namespace vk::batch {

std::optional<TypeSelection> ChooseType(const std::string& utf8Name, AdapterKind adapter, std::string& error) {
  const std::uint16_t typeFileNo = TypeFileOfAdapter(adapter);
  std::optional<TypeSelection> chosen = SelectionByName(platform::Cp437(utf8Name), typeFileNo, IsGalAdapter(adapter));
  if (chosen) return chosen;
  std::string names;
  for (int p = 1; p <= typeList.count; ++p) names += (p > 1 ? ", " : "") + PlainText(typeList.at(p).name());
  error = "no usable type \"" + utf8Name + "\" in " + TypeFileName(typeFileNo) +
          (names.empty() ? " (the list is empty)" : " (types: " + names + ")");
  return std::nullopt;
}

}  // namespace vk::batch
