#pragma once
// After an operation on the virtual card: an error box when the chips'
// contents could not be saved, and a warning box that says in words which
// electrical rule the card broke meanwhile (a real chip would have been
// stressed), where, how many more breaks there were, and that the result
// cannot be trusted. No box when there is nothing to tell.
#include <cstdint>
#include <string>

#include "card/card_diagnostics.h"

namespace vk {

// The diagnostics the console's notices come from: the card backend's (the
// virtual card's); nullptr on the real card. They must outlive their use.
void WatchCardDiagnostics(CardDiagnostics* diagnostics);
// What is new in them since the console last looked (DiagnosticsWatch).
ElectricalNews TakeNewElectricalBreaks();
bool TakeContentsSaveFailure();

// How the operator knows the chip's places: an EPROM type's chip addresses
// up to its last one (a break's location, which the card counts in the chip
// in the socket, is taken into that range), or a GAL's rows.
struct NoticePlaces {
  bool galRows = false;
  std::uint32_t lastAddress = 0;
};

// The German sentence of a rule for socket, CP437.
std::string ElectricalRuleSentence(sim::Rule rule, int socket);
// The warning box's text for breaks (count > 0), CP437.
std::string ElectricalWarningText(const ElectricalNews& breaks, NoticePlaces places);

void ShowVirtualCardNotices(NoticePlaces places);

// At start: a programming that was cut short (SIGKILL, power lost) left the
// cells its chip took beside the contents file. The operator is asked whether
// the chip is to hold them (Ja puts them in place, Nein leaves the chip as it
// was before and the file for the next programming to replace); a box says
// when they could not be put in place.
void OfferInterruptedProgrammings(CardDiagnostics* diagnostics);

}  // namespace vk
