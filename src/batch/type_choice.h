#pragma once
// --type against the adapter's type list.
#include <optional>
#include <string>

#include "card/adapter_detection.h"
#include "types/type_select.h"

namespace vk::batch {

// The type of that name in the list of the adapter's family, as the adapter
// can use it; none with a message that lists the names the list offers.
std::optional<TypeSelection> ChooseType(const std::string& utf8Name, AdapterKind adapter, std::string& error);

}  // namespace vk::batch
