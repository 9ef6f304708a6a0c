/*
 * Turns what the virtual card has to tell into message boxes, the failed save first, then one box
 * for all electrical breaks together.
 */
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
  const ElectricalNews breaks = TakeNewElectricalBreaks();
  if (breaks.count == 0) return;
  const sim::Violation& first = breaks.first;
  const std::string place = HexText(first.location, 5);
  std::string text = "Elektrische Regel verletzt: " + std::string(sim::RuleName(first.rule)) + ", Sockel " +
                     std::to_string(first.socket) + ", Adresse " + place;
  // The first break is already named in the text, so a count of 3 adds ", dazu 2 weitere" and a
  // count of 1 adds nothing.
  if (breaks.count > 1) text += ", dazu " + std::to_string(breaks.count - 1) + " weitere";
  MessageBox(text, {}, mfWarning | mfOKButton);
}

}  // namespace vk
