#include "batch/batch_message.h"

#include <cstdio>
#include <string>

#include "platform/terminal_text.h"

namespace vk::batch {

void PrintMessage(std::string_view message) {
  const std::string line = "veldraskonit-batch: " + platform::TerminalText(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace vk::batch
