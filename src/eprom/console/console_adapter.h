#pragma once
// The adapter as the console keeps it: one detected kind, written into the
// console's state with the flags and the type file that follow from it.
#include "card/adapter_detection.h"

namespace vk {

// The kind the console's state names.
AdapterKind ConsoleAdapter();

// Sets gangAdapter, wideAdapter, galMode, typeFileNo and adapterName of
// settings from kind.
void TakeAdapter(AdapterKind kind);

}  // namespace vk
