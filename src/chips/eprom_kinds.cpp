#include "chips/eprom_kinds.h"

namespace vk {

const EpromKind* FindEpromKind(std::uint16_t typeFile, std::uint16_t chipKind) {
  for (const EpromKind& kind : kEpromKinds)
    if (kind.typeFile == typeFile && kind.chipKind == chipKind) return &kind;
  return nullptr;
}

}  // namespace vk
