#pragma once
// "Speicherbereich füllen": "~S~tart" writes the byte pattern of the data
// text (see fill_pattern.h) over blockStart .. blockEnd, repeated from the
// start of the range, and redraws the buffer view; the dialog stays open. A
// reversed range or an empty text writes nothing; a faulty text is answered
// with "Fehler bei Eingabe". However the dialog ends, the range and the text
// go back into blockStart, blockEnd (shared with the checksum dialog) and
// fillData.
#include <cstdint>

namespace vk {

// The "~S~tart" button's command; handled inside the dialog.
constexpr std::uint16_t cmFillStart = 120;

void RunFillDialog();

}  // namespace vk
