#include "card/adapter_detection.h"

#include "card/card_ports.h"

namespace vk {

AdapterKind AdapterKindOfByte(std::uint8_t identification) {
  switch (identification) {
    case 0x00: return AdapterKind::Gang;
    case 0xFD: return AdapterKind::Wide16;
    case 0xF7: return AdapterKind::Gal;
    default: return AdapterKind::Standard;
  }
}

AdapterKind ReadAdapter() { return AdapterKindOfByte(InPort(7)); }

const std::string& AdapterName(AdapterKind kind) {
  static const std::string standard = "Standardadapter", gang = "Gangadapter    ", wide = "16-Bit Adapter ",
                           gal = "GAL-Adapter    ";
  switch (kind) {
    case AdapterKind::Gang: return gang;
    case AdapterKind::Wide16: return wide;
    case AdapterKind::Gal: return gal;
    case AdapterKind::Standard: break;
  }
  return standard;
}

}  // namespace vk
