#pragma once
// "Checksumme berechnen": "~B~erechnen" sums the bytes of blockStart ..
// blockEnd (both typed in the dialog) modulo 65536 and shows the sum as
// "Checksumme: " and four hex digits; the dialog stays open. A range whose
// end lies below its start gives no sum and leaves the result line empty.
// However the dialog ends, the range typed goes back into blockStart and
// blockEnd, which the fill dialog shares.
#include <cstdint>

namespace vk {

// The "~B~erechnen" button's command; handled inside the dialog.
constexpr std::uint16_t cmCalculate = 119;

void RunChecksumDialog();

}  // namespace vk
