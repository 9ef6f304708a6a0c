#pragma once
// The end of a start-up that cannot go on: the screen is given back as the
// console found it, the card left safe, the message written to the terminal,
// and the process ends with exit status 1, so that a script sees it failed.
#include <functional>
#include <string>

namespace vk {

// What shuts the text interface down; set once the application exists.
void SetFatalShutdown(std::function<void()> shutdown);

// message is a CP437 text.
[[noreturn]] void FatalStart(const std::string& message);

}  // namespace vk
