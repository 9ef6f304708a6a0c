#pragma once
// The change-directory dialog "Verzeichnis wechseln": the working directory
// as a tree that can be walked, and the list of file-system roots
// ("Laufwerke"). "O~K~" sets settings.currentDir to the typed directory when
// it can be entered (without its trailing "/", except for "/" itself); the
// process's working directory is never changed.
#include <cstdint>

#include "tv/dialog.h"

namespace vk {

// Commands private to the dialog.
constexpr std::uint16_t cmEnterDir = 804;   // "~W~echsel"
constexpr std::uint16_t cmDirRevert = 805;  // "~Z~urück"

// Runs the dialog modally on the desktop with history 804. How it ended does
// not matter: settings.currentDir is changed only by an accepted "O~K~". The
// change-directory command appends the "/" to settings.currentDir afterwards
// (WithTrailingSlash in platform/path_expansion.h).
void RunChangeDirDialog();

}  // namespace vk
