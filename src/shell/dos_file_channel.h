#pragma once
// The raw file layer of binary loads and saves, in place of the DOS handle
// services: one open file at a time and a single error flag. Once the flag is
// set, the remaining block transfers of that load or save do nothing. A file
// created here is written beside its target and renamed over it by close, so
// a save that fails never leaves a half-written file in place of a good one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input_file.h"
#include "platform/replacing_file.h"

namespace vk {

class DosFileChannel {
 public:
  DosFileChannel() = default;
  ~DosFileChannel() = default;
  DosFileChannel(const DosFileChannel&) = delete;
  DosFileChannel& operator=(const DosFileChannel&) = delete;

  // Starts the new contents of the file name (console path); the old file, if
  // any, stays as it is until close.
  void Create(const std::string& name);
  void OpenRead(const std::string& name);
  // Nothing while the error flag is set.
  void ReadBlock(std::uint8_t* buffer, std::size_t count);
  void WriteBlock(const std::uint8_t* buffer, std::size_t count);
  // Ends the open file: a created one replaces its target only when every
  // write succeeded. Does nothing when no file is open.
  void Close();

  bool error() const { return error_; }

 private:
  platform::InputFile readFile_;
  bool reading_ = false;
  bool writing_ = false;
  platform::ReplacingFile newFile_;
  bool error_ = false;
};

}  // namespace vk
