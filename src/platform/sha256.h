#pragma once
// SHA-256 (FIPS 180-4), fed in pieces, for the batch program's results and
// job log: the digest of a chip's contents and of the image file.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vk::platform {

class Sha256 {
 public:
  Sha256();
  void Add(std::span<const std::uint8_t> bytes);
  // The digest as 64 lower-case hex digits; the object is spent afterwards.
  std::string HexDigest();

 private:
  void Block(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t length_ = 0;  // bytes added
};

// The digest of bytes in one call.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace vk::platform
