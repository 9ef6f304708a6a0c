#pragma once
namespace vk {
class ConsoleApplication;
// Once per run: the card's ports from ioBase, the reset, the adapter detection
// (with its view and type list); later calls do nothing.
void SetUpCard(ConsoleApplication& app);
}  // namespace vk
