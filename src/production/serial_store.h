#pragma once
// Where a serial sequence lives, behind one interface: a file on this station
// (file_serial_store.h) or a row on a database server that several stations
// share (postgres_serial_store.h). A take hands out numbers that no take of
// the same sequence hands out again, and the sequence's new state is durable
// before Take returns: a job that crashes after it loses its numbers, it never
// gives them to a later job.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vk::production {

struct SerialRequest {
  std::string name = "default";  // the sequence
  std::uint64_t start = 1;       // the first number of a sequence that does not exist yet
  std::uint64_t step = 1;        // between the numbers of one take, and to the next take
  std::uint32_t count = 1;       // numbers wanted (one a chip)
  std::uint64_t largest = 0;     // the largest number the chips' format holds
};

enum class TakeOutcome {
  Taken,
  TooLarge,  // a number would not fit the format: nothing was taken
  Failed,    // the store could not be read or written: nothing may be used
};

struct SerialTake {
  TakeOutcome outcome = TakeOutcome::Failed;
  std::vector<std::uint64_t> numbers;
  std::string problem;  // for TooLarge and Failed
};

// The numbers a take gives when the sequence's next number is `next`, and the
// next number after them. fits is false when the last does not fit the
// format or the sequence would pass 2^63 - 1.
struct NextNumbers {
  bool fits = false;
  std::vector<std::uint64_t> numbers;
  std::uint64_t next = 0;
};
NextNumbers NumbersFrom(std::uint64_t next, const SerialRequest& request);
// The message of a take that does not fit.
std::string TooLargeText(std::uint64_t next, const SerialRequest& request);

class SerialStore {
 public:
  virtual ~SerialStore() = default;
  virtual SerialTake Take(const SerialRequest& request) = 0;
  // The store for messages (a path, or the server without its password).
  virtual std::string Where() const = 0;
};

// A sequence name: 1 to 64 of A-Z a-z 0-9 . _ -, not starting with . or -.
bool ValidSequenceName(const std::string& name);

// Whether where names a database server (a postgresql:// or postgres:// URI)
// rather than a file.
bool IsServerAddress(const std::string& where);

// Opens the store at where: a server is connected to (and its table created),
// a file locked and read, so that a store that cannot serve ends a job before
// the card is touched. nullptr with a message.
std::unique_ptr<SerialStore> OpenSerialStore(const std::string& where, std::string& problem);

// The default file of sequence name: NAME.serial in the state directory
// ($XDG_STATE_HOME/veldraskonit, else ~/.local/state/veldraskonit).
std::string DefaultSerialStorePath(const std::string& name);

}  // namespace vk::production
