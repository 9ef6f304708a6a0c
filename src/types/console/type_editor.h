#pragma once
// "Epromtyp editieren": edits one ChipType. Its controls exchange exactly the
// record's 50 bytes in field order: three text lines, the pulse time as a
// fixed-point line in ms, the pulse limit and the over-programming factor as
// decimal lines, and the radio groups of VPP, VCC and the chip kind (the kind
// list of settings.typeFileNo).
#include "tv/dialog.h"
#include "types/console/type_list_viewer.h"

namespace vk {

enum class TypeEditMode { kEdit, kInsert };

// The editor's dialog, the name line focused; the caller owns it.
tv::Dialog* NewTypeEditor();

// Runs the editor on the list's focused type: "~O~k" stores the record in
// place (edit) or inserts it behind the focused one (insert; the first record
// of an empty list) and sets `modified`; "~A~bbruch" changes nothing. Edit on
// an empty list and insert into a full list do nothing.
void RunTypeEditor(TypeListViewer& list, TypeEditMode mode);

}  // namespace vk
