#pragma once
// A station's serial sequences in one small text file, a line per sequence:
// "NAME NEXT". A take holds an flock on PATH.lock (jobs of this machine wait
// for each other there), reads the file, writes the new state beside it,
// flushes it and renames it over the old one, and flushes the directory: the
// numbers are used only once that is on disk.
#include <string>

#include "production/serial_store.h"

namespace vk::production {

class FileSerialStore final : public SerialStore {
 public:
  explicit FileSerialStore(std::string path) : path_(std::move(path)) {}
  // Whether the store can be locked and read (a missing file is a store
  // without sequences); false with a message. A job asks before it touches
  // the card.
  bool Usable(std::string& problem);
  SerialTake Take(const SerialRequest& request) override;
  std::string Where() const override { return path_; }

 private:
  std::string path_;
};

}  // namespace vk::production
