#pragma once
// Finding a type by name and making a list entry the current chip type.
#include <string>

namespace vk {

// Whether two type names are the same, letters a to z compared without case
// (nothing else is folded, a trailing blank counts).
bool SameTypeName(const std::string& a, const std::string& b);

// The first position 1 .. count whose name equals text, letters a to z
// compared without case (nothing else is folded, a trailing blank counts);
// 0 when there is none.
int FindTypeByName(const std::string& text);

// Makes the record at position current: copies it, and outside GAL mode its
// kind's geometry, the EPROM range 0 .. lastAddress and the progress step (with
// resetFileRange also fileStart/fileEnd); in GAL mode galKind := chipKind.
// A position outside the list or a record whose kind is not in the list of its
// type file is refused (false) and changes nothing, so it never drives the card.
bool SelectType(int position, bool resetFileRange);

// The command-line type option: FindTypeByName, then SelectType without
// touching the file range. False when no usable type has that name.
bool SelectTypeByName(const std::string& name);

}  // namespace vk
