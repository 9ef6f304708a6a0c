#include "eprom/console/console_adapter.h"

#include "settings/console/programmer_settings.h"

namespace vk {

AdapterKind ConsoleAdapter() {
  if (settings.galMode) return AdapterKind::Gal;
  if (settings.wideAdapter) return AdapterKind::Wide16;
  if (settings.gangAdapter) return AdapterKind::Gang;
  return AdapterKind::Standard;
}

void TakeAdapter(AdapterKind kind) {
  settings.gangAdapter = IsGangAdapter(kind);
  settings.wideAdapter = IsWideAdapter(kind);
  settings.galMode = IsGalAdapter(kind);
  settings.typeFileNo = TypeFileOfAdapter(kind);
  settings.adapterName = AdapterName(kind);
}

}  // namespace vk
