#include "files/placed_data.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vk {

void PlacedData::Cover(std::uint64_t end) {
  if (end <= bytes_.size()) return;
  // Grown in steps, but never far beyond what is asked: the image stays
  // within the buffer's size.
  const std::uint64_t size = std::max<std::uint64_t>(end, std::min<std::uint64_t>(2 * bytes_.size(), end + 0x10000));
  bytes_.resize(size);
  placed_.resize((size + 63) / 64);
}

bool PlacedData::Mark(std::uint64_t from, std::uint64_t to) {
  bool again = false;
  for (std::uint64_t a = from; a < to;) {
    const std::uint64_t word = a / 64;
    const std::uint64_t bits = std::min<std::uint64_t>(64 - a % 64, to - a);
    const std::uint64_t mask = (bits == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << bits) - 1)) << (a % 64);
    const std::uint64_t before = placed_[word] & mask;
    again = again || before != 0;
    count_ += static_cast<std::uint64_t>(std::popcount(mask)) - static_cast<std::uint64_t>(std::popcount(before));
    placed_[word] |= mask;
    a += bits;
  }
  return again;
}

// The readers place most bytes one at a time: this is PutBytes for one.
bool PlacedData::Put(std::uint32_t address, std::uint8_t value) {
  if (count_ == 0) {
    lowest_ = highest_ = address;
  } else {
    lowest_ = std::min(lowest_, address);
    highest_ = std::max(highest_, address);
  }
  Cover(std::uint64_t{address} + 1);
  bytes_[address] = value;
  std::uint64_t& word = placed_[address / 64];
  const std::uint64_t bit = std::uint64_t{1} << (address % 64);
  if (word & bit) return true;
  word |= bit;
  ++count_;
  return false;
}

bool PlacedData::PutBytes(std::uint32_t address, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  const std::uint64_t end = std::uint64_t{address} + bytes.size();
  const auto last = static_cast<std::uint32_t>(end - 1);
  if (count_ == 0) {
    lowest_ = address;
    highest_ = last;
  } else {
    lowest_ = std::min(lowest_, address);
    highest_ = std::max(highest_, last);
  }
  Cover(end);
  std::memcpy(bytes_.data() + address, bytes.data(), bytes.size());
  return Mark(address, end);
}

void PlacedData::ForEachRun(const RunTaker& take) const {
  if (count_ == 0) return;
  const std::uint64_t end = std::uint64_t{highest_} + 1;
  std::uint64_t a = lowest_;
  auto placed = [&](std::uint64_t at) { return (placed_[at / 64] >> (at % 64)) & 1; };
  while (a < end) {
    // Whole words of unplaced or placed addresses are passed at once.
    while (a < end && !placed(a)) a = a % 64 == 0 && placed_[a / 64] == 0 ? a + 64 : a + 1;
    if (a >= end) break;
    std::uint64_t b = a;
    while (b < end && placed(b)) b = b % 64 == 0 && placed_[b / 64] == ~std::uint64_t{0} ? b + 64 : b + 1;
    b = std::min(b, end);
    take(static_cast<std::uint32_t>(a), {bytes_.data() + a, static_cast<std::size_t>(b - a)});
    a = b;
  }
}

std::string DiagnosticMessage(const std::string& shownName, const FileDiagnostic& diagnostic) {
  if (diagnostic.line == 0) return shownName + ": " + diagnostic.text;
  return shownName + ": line " + std::to_string(diagnostic.line) + ": " + diagnostic.text;
}

}  // namespace vk
