#pragma once
// --type against the adapter's type list.
#include <string>

namespace vk::batch {

// Makes the type of that name current (SelectTypeByName); false with a
// message that lists the names the list offers.
bool ChooseType(const std::string& utf8Name, std::string& error);

}  // namespace vk::batch
