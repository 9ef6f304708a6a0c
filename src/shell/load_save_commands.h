#pragma once
// The load and save commands of the console (F1 "~L~aden", F2 "~S~peichern")
// and the load that the command-line option performs. The commands run their
// dialogs on the current program's desktop.
namespace vk {

// Reads settings.fileName: in GAL mode as a JEDEC file into the fuse map,
// otherwise into the data buffer (Intel HEX, S-records or a binary image at
// fileStart); then the screen is redrawn, so that the buffer or fuse-map view
// shows it. False when nothing of the file could be loaded (a box said why).
bool LoadCurrentFile();

// The file dialog "Daten laden " + currentDir over "*.JED" in GAL mode and
// "*.*" otherwise; outside GAL mode its load address starts as fileStart and
// is taken back into it. A chosen file becomes fileName and is loaded; one
// that cannot be loaded leaves fileName as it was.
void RunLoadCommand();

// The save dialog with fileStart, fileEnd and fileName; unless cancelled its
// values become the settings (before any overwrite question) and the range
// of the data buffer is written in the name's format, also in GAL mode.
void RunSaveCommand();

}  // namespace vk
