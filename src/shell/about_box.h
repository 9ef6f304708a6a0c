#pragma once
namespace vk {
// The product and version box, run modally on the desktop.
void RunAboutBox();
}  // namespace vk
