#pragma once
// The console's side of the range check: one error box for each failed check,
// in the check's order.
#include "eprom/range_check.h"

namespace vk {

// Outside GAL mode the Modus value is taken into settings first, even when a
// check then fails, so that the dialog opens with it the next time. True when
// every check passed.
bool PassRangeCheck(EpromOperation::Kind kind, const EpromEntry& entry);

}  // namespace vk
