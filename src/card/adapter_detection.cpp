/*
 * Classifies the adapter from a single port read and stores the outcome in the shared settings.
 */
#include "card/adapter_detection.h"

#include "card/card_ports.h"
#include "settings/programmer_settings.h"

namespace vk {

AdapterKind AdapterKindOfByte(std::uint8_t identification) {
  switch (identification) {
    case 0x00: return AdapterKind::Gang;
    case 0xFD: return AdapterKind::Wide16;
    case 0xF7: return AdapterKind::Gal;
    default: return AdapterKind::Standard;
  }
}

AdapterKind ReadAdapter() {
  // Everything starts at the standard adapter's values, so no flag of an earlier adapter survives.
  // The Standard case then has nothing to set, and the gang adapter keeps type file 1.
  settings.gangAdapter = false;
  settings.wideAdapter = false;
  settings.galMode = false;
  settings.typeFileNo = 1;
  settings.adapterName = "Standardadapter";
  AdapterKind kind = AdapterKindOfByte(InPort(7));
  switch (kind) {
    case AdapterKind::Gang:
      settings.gangAdapter = true;
      // The names are padded with blanks to the 15 characters of "Standardadapter".
      settings.adapterName = "Gangadapter    ";
      break;
    case AdapterKind::Wide16:
      settings.wideAdapter = true;
      settings.typeFileNo = 2;
      settings.adapterName = "16-Bit Adapter ";
      break;
    case AdapterKind::Gal:
      settings.galMode = true;
      settings.typeFileNo = 3;
      settings.adapterName = "GAL-Adapter    ";
      break;
    case AdapterKind::Standard: break;
  }
  return kind;
}

}  // namespace vk
