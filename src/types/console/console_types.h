#pragma once
// The type list and the current chip type as the console keeps them: the
// family of settings.typeFileNo, the current type in settings.
#include <string>

namespace vk {

// Brings the list in line with settings.typeFileNo (LoadFamilyTypeList); when
// it was loaded afresh no type is current afterwards.
void LoadTypeList();
// Loads the family's file afresh; no type is current afterwards.
void ReloadTypeList();

// Makes the record at position current (SelectionAt for settings.typeFileNo
// and galMode): copies it, and outside GAL mode its kind's geometry, the EPROM
// range 0 .. lastAddress and the progress step (with resetFileRange also
// fileStart/fileEnd); in GAL mode galKind := chipKind. A refused position
// changes nothing.
bool SelectType(int position, bool resetFileRange);
// The command-line type option: FindTypeByName, then SelectType without
// touching the file range. False when no usable type has that name.
bool SelectTypeByName(const std::string& name);

// The line of list position position, in the console's mode.
std::string TypeLine(int position);
// The line of the current type as the buffer views show it: the copy the
// operations use (settings.currentType), whatever the list has become since it
// was chosen; 50 blanks while no type is current.
std::string CurrentTypeLine();

}  // namespace vk
