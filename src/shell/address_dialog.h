#pragma once
// "Adresse eingeben": moves the buffer editor to a typed address. On "~O~k"
// editorCursor takes the address and editorTop the 256-byte page that holds
// it; the buffer view, which reads both on every redraw, is redrawn.
// "~A~bbruch" and Esc change nothing.

namespace vk {

void RunAddressDialog();

}  // namespace vk
