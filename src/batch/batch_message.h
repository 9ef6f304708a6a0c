#pragma once
// The batch program's lines on standard error.
#include <string_view>

namespace vk::batch {

// "veldraskonit-batch: MESSAGE" on standard error. Messages carry file names,
// options, type names and patterns as the user gave them: every control
// character in them is written out, so none reaches the terminal.
void PrintMessage(std::string_view message);

}  // namespace vk::batch
