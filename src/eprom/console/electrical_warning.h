#pragma once
// After an operation on the virtual card: a warning box that names the first
// electrical rule the card broke meanwhile (a real chip would have been
// stressed) and how many more breaks there were; no box when it broke none.
namespace vk {

void WarnOfElectricalBreaks();

}  // namespace vk
