#include "eprom/console/virtual_card_notices.h"

#include <string>

#include "card/virtual_card_watch.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"

namespace vk {

void ShowVirtualCardNotices() {
  if (TakeContentsSaveFailure())
    MessageBox(platform::Cp437("Der Inhalt des virtuellen Chips konnte nicht gespeichert werden."), {},
               mfError | mfOKButton);
  const std::vector<sim::Violation> breaks = TakeNewElectricalBreaks();
  if (breaks.empty()) return;
  const sim::Violation& first = breaks.front();
  const std::string place = HexText(first.location, 5);
  std::string text = "Elektrische Regel verletzt: " + std::string(sim::RuleName(first.rule)) + ", Sockel " +
                     std::to_string(first.socket) + ", Adresse " + place;
  if (breaks.size() > 1) text += ", dazu " + std::to_string(breaks.size() - 1) + " weitere";
  MessageBox(text, {}, mfWarning | mfOKButton);
}

}  // namespace vk
