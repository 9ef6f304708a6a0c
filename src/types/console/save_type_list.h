#pragma once
// The console's save of the type list: a failed write asks the drive question,
// and "~J~a" writes the whole file again.
namespace vk {

// False when the list has no file name or the operator gave up.
bool SaveTypeList();

}  // namespace vk
