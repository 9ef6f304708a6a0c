#pragma once
// The console's record of its run-time state. Only the console side (shell,
// views, dialogs and the console/ folders) reads and writes it; the core takes
// its jobs and data as values. Nothing of it is saved between runs.
#include <cstdint>
#include <string>

#include "chips/chip_geometry.h"
#include "settings/chip_type.h"

namespace vk {

struct ProgrammerSettings {
  // Card and adapter.
  std::uint16_t ioBase = 0x280;
  bool cardReady = false;
  bool gangAdapter = false;
  bool wideAdapter = false;
  bool galMode = false;
  std::uint16_t typeFileNo = 0;  // 1 EPROM08B.TYP, 2 EPROM16B.TYP, 3 GAL.TYP
  std::string adapterName;       // 15 characters once detected

  // Current chip type.
  std::uint16_t currentTypeIndex = 0;  // 1-based list position, 0 = none
  ChipType currentType;
  ChipGeometry currentGeometry;
  std::uint16_t galKind = 0;

  // EPROM operation values.
  std::int32_t epromStart = 0;
  std::int32_t epromEnd = 0;
  std::int32_t bufferStart = 0;
  std::uint16_t socketMask = 0x00FF;
  std::uint16_t wideMode = 0;  // 0 8-bit, 1 16-bit L, 2 16-bit H
  std::uint16_t progressStep = 0;
  std::uint16_t readDelay = 0;  // 1 after the option "Z": the console runs its operations with slowRead

  // Buffer, files and dialogs. Paths are CP437 texts, currentDir ends in "/".
  std::int32_t bufferEnd = 0;
  std::string fileName;
  std::int32_t fileStart = 0;
  std::int32_t fileEnd = 0;
  // The file the buffer was last loaded from (device and inode; both 0 for
  // none) and how many bytes it placed: a save over it that keeps fewer asks.
  std::uint64_t loadedDevice = 0;
  std::uint64_t loadedInode = 0;
  std::uint64_t loadedBytes = 0;
  std::string currentDir;
  std::int32_t blockStart = 0;
  std::int32_t blockEnd = 0;
  std::string fillData;

  // Editor mode (the views keep their own positions).
  bool editorActive = false;
};

extern ProgrammerSettings settings;

// Every field its start value; bufferEnd as given.
void InitProgrammerSettings(std::int32_t bufferEnd);

}  // namespace vk
