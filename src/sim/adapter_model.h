#pragma once
// What plugs onto the card: an adapter with its sockets. It gets the card's
// port writes and reads by port number k (base+k) and reads time from the
// active clock itself.
#include <cstdint>

namespace vk::sim {

class AdapterModel {
 public:
  virtual ~AdapterModel() = default;
  virtual void Write(int k, std::uint8_t value) = 0;
  virtual std::uint8_t Read(int k) = 0;
  // Writes the contents of every chip that changed since the last save;
  // false when one of them could not be written.
  virtual bool SaveContents() = 0;
  // From a signal handler: puts the contents kept current beside each
  // contents file in place (a rename each, nothing else).
  virtual void SaveContentsFromSignal() const = 0;
};

}  // namespace vk::sim
