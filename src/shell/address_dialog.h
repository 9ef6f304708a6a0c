#pragma once
// "Adresse eingeben": moves the buffer editor to a typed address. On "~O~k"
// the buffer view's cursor takes the address and its top the 256-byte page
// that holds it, and the view is redrawn. "~A~bbruch" and Esc change nothing.

namespace vk {

void RunAddressDialog();

}  // namespace vk
