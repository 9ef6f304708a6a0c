#include "types/type_list.h"

#include <algorithm>

namespace vk {

TypeList typeList;

void InitTypeList() {
  typeList.count = 0;
  typeList.loadedFileNo = 0;
  typeList.modified = false;
  typeList.beyondSlots.clear();
}

bool InsertType(int position, const ChipType& record, std::uint16_t& current) {
  if (typeList.full() || position < 1 || position > typeList.count + 1) return false;
  auto first = typeList.records.begin() + (position - 1);
  std::copy_backward(first, typeList.records.begin() + typeList.count, typeList.records.begin() + typeList.count + 1);
  *first = record;
  ++typeList.count;
  if (current >= position) ++current;
  return true;
}

void DeleteType(int position, std::uint16_t& current) {
  if (position < 1 || position > typeList.count) return;
  auto first = typeList.records.begin() + (position - 1);
  std::copy(first + 1, typeList.records.begin() + typeList.count, first);
  --typeList.count;
  // The current type is a copy: deleting its record leaves it current.
  if (current > position) --current;
}

}  // namespace vk
