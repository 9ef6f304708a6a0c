#pragma once
// The console's save of the type list: a failed write asks the drive question,
// and "~J~a" writes the whole file again. A file that another program changed
// since it was loaded is not overwritten unasked: "~J~a" writes this list,
// "~N~ein" loads the other version in its place, Esc leaves both as they are.
namespace vk {

// False when the list has no file name, the operator gave up or chose not to
// write it.
bool SaveTypeList();

}  // namespace vk
