#pragma once
// The batch program: one chip job per call, its result on stdout and in the
// exit code (0 passed, 1 the chip failed, 2 bad arguments, 3 card or file
// error, 130 interrupted).
namespace vk::batch {

constexpr int kExitPassed = 0, kExitChipFailed = 1, kExitUsage = 2, kExitCardOrFile = 3, kExitInterrupted = 130;

int BatchMain(int argc, char** argv);

}  // namespace vk::batch
