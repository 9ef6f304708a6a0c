#pragma once
// After an operation on the virtual card: an error box when the chips'
// contents could not be saved, and a warning box that names the first
// electrical rule the card broke meanwhile (a real chip would have been
// stressed) and how many more breaks there were. No box when there is
// nothing to tell.
namespace vk {

void ShowVirtualCardNotices();

}  // namespace vk
