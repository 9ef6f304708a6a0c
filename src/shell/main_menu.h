#pragma once
// The console's menu bar and its two kinds of status line.
#include <vector>

#include "tv/menu.h"
#include "tv/status_line.h"

namespace vk {

tv::Menu MainMenu();
// "~E~ditor" only.
std::vector<tv::StatusItem> MainStatusItems();
// GAL mode: "~Q~uit" only; EPROM mode: address, checksum, fill, HEX/ASCII, quit.
std::vector<tv::StatusItem> EditorStatusItems(bool galMode);

}  // namespace vk
