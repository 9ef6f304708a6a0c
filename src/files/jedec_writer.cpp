#include "files/jedec_writer.h"

#include <algorithm>

#include "buffer/fuse_map.h"
#include "chips/gal_kinds.h"
#include "files/binary_image.h"
#include "platform/hex_text.h"

namespace vk {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03;
void AddFuses(std::string& text, const FuseArray& fuses, int from, int count) {
  text += "L" + std::to_string(from) + " ";
  for (int f = from; f < from + count; ++f) text += fuses[static_cast<std::size_t>(f)] ? '1' : '0';
  text += "*\r\n";
}

}  // namespace

int JedecFuseCount(int galKind) { return GalKindOf(galKind).fuses; }
int JedecPinCount(int galKind) { return GalKindOf(galKind).pins; }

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
  AddFuses(text, fuses, base, kGalUesFuses);
  AddFuses(text, fuses, base + kGalUesFuses, kGalArchitectureFuses);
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
