#pragma once
// Read, verify and program of the GAL in the adapter's socket against a fuse
// map, for the job's GAL kind. They show their progress through the report's
// status text; none of them can be aborted.
#include <string>

#include "buffer/fuse_map.h"
#include "card/operation_report.h"

namespace vk {

// One GAL job as a value: the operation and the GAL kind (0 GAL16V8,
// 1 GAL16V8A, 2 GAL20V8, 3 GAL20V8A). Each front end builds it from its own
// state.
struct GalJob {
  enum Kind { Read, Verify, Program };
  Kind kind = Verify;
  int galKind = 0;
};

// The operation of the job as both front ends run it: a read into image,
// checked by a verify against what it read; a verify; programming, then a
// verify. True when the closing verify matched.
bool RunGalOperation(const GalJob& job, GalImage image, OperationReport& report);

// The chip into image (fuses and UES text).
void ReadGal(int galKind, GalImage image, OperationReport& report);
// The whole chip against fuses; the first difference (columns, then terms,
// then the UES, then the architecture row) is reported. True when the chip
// matched.
bool VerifyGal(int galKind, const FuseArray& fuses, OperationReport& report);
// Erase, then every column, the UES and the architecture row written once.
void ProgramGal(int galKind, const FuseArray& fuses, OperationReport& report);

}  // namespace vk
