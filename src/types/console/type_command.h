#pragma once
// The type command: the selection dialog "Epromtyp wählen" over the TypeList;
// "~O~k" makes the focused type current (with the file range reset) and
// redraws the desktop's buffer or fuse-map view; whenever the dialogs changed
// the list, it is saved after the dialog has closed, also after "~A~bbruch".
namespace vk {

void RunTypeCommand();

}  // namespace vk
