#pragma once
// What plugs onto the card: an adapter with its sockets. It gets the card's
// port writes and reads by port number k (base+k) and reads time from the
// active clock itself.
#include <cstdint>
#include <string>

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

  // The chips whose cells could not be kept current beside their contents
  // files while they were programmed (no room, something in the way): for
  // them a crash during programming loses what the chip took. The last such
  // contents file is named.
  unsigned pendingFailures() const { return pendingFailures_; }
  const std::string& lastPendingFailure() const { return lastPendingFailure_; }

 protected:
  void NotePendingFailure(const std::string& contentsPath) {
    ++pendingFailures_;
    lastPendingFailure_ = contentsPath;
  }

 private:
  unsigned pendingFailures_ = 0;
  std::string lastPendingFailure_;
};

}  // namespace vk::sim
