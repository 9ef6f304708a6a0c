#pragma once

namespace vk {

// The console's whole run: start-up, command line, card set-up, event loop,
// shut-down. Returns the process's exit code (0 on every path).
int ConsoleMain(int argc, char** argv);

}  // namespace vk
