#pragma once
// Read, verify and program of the GAL in the adapter's socket against the
// fuse map, for the current galKind. They show their progress through the
// report's status text; none of them can be aborted.
#include "eprom/operation_report.h"

namespace vk {

// The chip into the fuse map and uesText. The caller runs VerifyGal after it.
void ReadGal(OperationReport& report);
// The whole chip against the fuse map; the first difference (columns, then
// terms, then the UES, then the architecture row) is reported. True when the
// chip matched.
bool VerifyGal(OperationReport& report);
// Erase, then every column, the UES and the architecture row written once.
// The caller runs VerifyGal after it.
void ProgramGal(OperationReport& report);

}  // namespace vk
