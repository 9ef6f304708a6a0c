#pragma once
// `types` and `info`: the chip types of the type files on stdout, without a
// card.
#include "batch/batch_options.h"

namespace vk::batch {

// The exit code: 0 shown, 1 no type matches the pattern (types), 2 no type of
// that name (info), 3 a type file that cannot be read.
int RunCatalogCommand(const BatchOptions& o);

}  // namespace vk::batch
