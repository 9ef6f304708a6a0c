#include "shell/card_setup.h"

#include "card/card_ports.h"
#include "settings/console/programmer_settings.h"
#include "shell/console_application.h"

namespace vk {

void SetUpCard(ConsoleApplication& app) {
  if (settings.cardReady) return;
  SetPortAddresses(settings.ioBase);
  ResetCard();
  app.DetectAdapter();
  settings.cardReady = true;
}

}  // namespace vk
