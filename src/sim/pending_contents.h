#pragma once
// A chip's contents kept current, while it is programmed, in a temporary file
// beside its contents file ("<file>.pending"), mapped into memory: each cell
// that changes is stored there at once, so that a rename alone puts the chip
// as it stands in place. The rename is async-signal-safe, which lets the
// emergency exit keep every cell the chip took. The file's blocks are
// reserved when it is made: a store into the mapping never finds the disk
// full.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vk::sim {

class PendingContents {
 public:
  PendingContents() = default;
  ~PendingContents();  // abandons an uncommitted file
  PendingContents(const PendingContents&) = delete;
  PendingContents& operator=(const PendingContents&) = delete;
  PendingContents(PendingContents&& other) noexcept;
  PendingContents& operator=(PendingContents&&) = delete;

  // Makes the temporary file holding image. False (and nothing pending) when
  // the contents name holds anything but an ordinary file, or the temporary
  // file cannot be made, its room reserved or mapped.
  bool Begin(const std::string& path, const std::string& image);
  bool active() const { return map_ != nullptr; }

  void Put(std::size_t offset, std::uint8_t byte) { map_[offset] = static_cast<char>(byte); }
  // The whole image again (of the size given to Begin).
  void Refresh(const std::string& image);
  // Writes it to disk and renames it over the file; nothing is pending
  // afterwards. False when that failed (the file is then untouched).
  bool Commit();
  // The rename alone, from a signal handler.
  void CommitFromSignal() const;

 private:
  void Release();

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  char* map_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace vk::sim
