// Any command line (one argument a line): every option either takes effect or
// ends with its message; values stay in their ranges.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "types/console/console_types.h"
#include "settings/console/programmer_settings.h"
#include "shell/command_line.h"
#include "types/type_files.h"
#include "types/type_select.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::fuzz::SetUpConsoleState(1);
  const std::vector<std::string> args = vk::fuzz::SplitLines(data, size);
  vk::CommandLineActions actions;
  actions.setUpCard = [] {
    vk::settings.typeFileNo = 1;
    vk::LoadTypeList();
    vk::settings.cardReady = true;
  };
  actions.selectType = [](const std::string& name) { return vk::SelectTypeByName(name); };
  actions.readFile = [] { return true; };
  actions.redrawView = [] {};
  auto fatal = vk::ProcessCommandLine(args, actions);
  if (!fatal && (vk::settings.ioBase < 0x200 || vk::settings.ioBase > 0x2F0) && vk::settings.ioBase != 0x280)
    std::abort();
  if (vk::settings.fileStart < 0 || vk::settings.fileStart > vk::settings.bufferEnd) std::abort();
  return 0;
}
