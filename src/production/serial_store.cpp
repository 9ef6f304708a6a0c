#include "production/serial_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "production/file_serial_store.h"
#include "production/postgres_serial_store.h"

namespace vk::production {

namespace {

constexpr std::uint64_t kSequenceLargest = std::numeric_limits<std::int64_t>::max();

}  // namespace

NextNumbers NumbersFrom(std::uint64_t next, const SerialRequest& request) {
  NextNumbers n;
  const std::uint64_t largest = std::min(request.largest, kSequenceLargest);
  if (request.step == 0 || request.count == 0 || next > largest) return n;
  // The last number and the sequence's next one, without overflow.
  if ((largest - next) / request.step < request.count - 1) return n;
  const std::uint64_t last = next + request.step * (request.count - 1);
  if (kSequenceLargest - last < request.step) return n;
  n.fits = true;
  for (std::uint32_t i = 0; i < request.count; ++i) n.numbers.push_back(next + request.step * i);
  n.next = last + request.step;
  return n;
}

std::string TooLargeText(std::uint64_t next, const SerialRequest& request) {
  return "sequence \"" + request.name + "\" is at " + std::to_string(next) + ": " + std::to_string(request.count) +
         " number" + (request.count == 1 ? "" : "s") + " from there do not fit the format (largest " +
         std::to_string(std::min(request.largest, kSequenceLargest)) + ")";
}

bool ValidSequenceName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == '-') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '-'))
      return false;
  return true;
}

bool IsServerAddress(const std::string& where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<SerialStore> OpenSerialStore(const std::string& where, std::string& problem) {
  if (IsServerAddress(where)) return PostgresSerialStore::Open(where, problem);
  auto store = std::make_unique<FileSerialStore>(where);
  if (!store->Usable(problem)) return nullptr;
  return store;
}

std::string DefaultSerialStorePath(const std::string& name) {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/veldraskonit/" + name + ".serial";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/state/veldraskonit/" + name + ".serial";
}

}  // namespace vk::production
