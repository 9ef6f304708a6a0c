#include "files/jedec_writer.h"

#include <algorithm>

#include "buffer/fuse_map.h"
#include "files/binary_image.h"
#include "platform/hex_text.h"

namespace vk {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03;
// Behind the array: the UES row (64 fuses) and the architecture row (82).
constexpr int kUesFuses = 64;
constexpr int kArchitectureFuses = 82;

bool Is20V8(int galKind) { return galKind >= 2; }

void AddFuses(std::string& text, const FuseArray& fuses, int from, int count) {
  text += "L" + std::to_string(from) + " ";
  for (int f = from; f < from + count; ++f) text += fuses[static_cast<std::size_t>(f)] ? '1' : '0';
  text += "*\r\n";
}

}  // namespace

int JedecFuseCount(int galKind) { return GalConfigBase(galKind) + kUesFuses + kArchitectureFuses; }
int JedecPinCount(int galKind) { return Is20V8(galKind) ? 24 : 20; }

std::uint16_t JedecFuseChecksum(const FuseArray& fuses, int fuseCount) {
  std::uint16_t sum = 0;
  for (int f = 0; f < fuseCount; f += 8) {
    std::uint8_t byte = 0;
    for (int bit = 0; bit < 8 && f + bit < fuseCount; ++bit)
      if (fuses[static_cast<std::size_t>(f + bit)]) byte = static_cast<std::uint8_t>(byte | (1u << bit));
    sum = static_cast<std::uint16_t>(sum + byte);
  }
  return sum;
}

std::string JedecText(int galKind, const FuseArray& fuses, const std::string& device) {
  const int count = JedecFuseCount(galKind);
  const int columns = GalColumns(galKind);
  const int base = GalConfigBase(galKind);
  std::string deviceLine = device;
  std::replace(deviceLine.begin(), deviceLine.end(), '*', ' ');
  std::string text(1, kStx);
  text += "\r\n" + deviceLine + " fuse map, veldraskonit-batch*\r\n";
  text += "QP" + std::to_string(JedecPinCount(galKind)) + "*\r\n";
  text += "QF" + std::to_string(count) + "*\r\n";
  text += "F0*\r\n";
  for (int f = 0; f < base; f += columns) AddFuses(text, fuses, f, columns);
  AddFuses(text, fuses, base, kUesFuses);
  AddFuses(text, fuses, base + kUesFuses, kArchitectureFuses);
  text += "C" + HexWord(JedecFuseChecksum(fuses, count)) + "*\r\n";
  text += kEtx;
  std::uint16_t sum = 0;
  for (char ch : text) sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(ch));
  return text + HexWord(sum) + "\r\n";
}

bool SaveJedecFile(const std::string& path, int galKind, const FuseArray& fuses, const std::string& device,
                   std::string& error) {
  return WriteWholeFile(path, JedecText(galKind, fuses, device), error);
}

}  // namespace vk
