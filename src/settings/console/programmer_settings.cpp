#include "settings/console/programmer_settings.h"

namespace vk {

ProgrammerSettings settings;

void InitProgrammerSettings(std::int32_t bufferEnd) {
  settings = ProgrammerSettings{};
  settings.bufferEnd = bufferEnd;
}

}  // namespace vk
