#include "shell/console_main.h"

namespace vk {

int ConsoleMain(int, char**) { return 0; }

}  // namespace vk
