#include "types/console/program_state.h"

#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "card/card_ports.h"
#include "settings/console/programmer_settings.h"
#include "types/type_list.h"

namespace vk {

std::int32_t ResetProgramState(int bankCount) {
  const std::int32_t bufferEnd = AllocateDataBuffer(bankCount);
  InitProgrammerSettings(bufferEnd);
  ClearFuseMap();
  InitTypeList();
  cardPorts = {};
  return bufferEnd;
}

}  // namespace vk
