#pragma once
// The one list of chip types in memory: 400 slots, the first `count` of them
// the list in file order. Slots above `count` keep whatever they last held.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/file_identity.h"
#include "settings/chip_type.h"

namespace vk {

constexpr int kTypeSlots = 400;

struct TypeList {
  std::array<ChipType, kTypeSlots> records{};  // position p is records[p - 1]
  std::uint16_t count = 0;
  std::uint16_t loadedFileNo = 0;  // 0: nothing loaded
  bool modified = false;
  // The records of a loaded file beyond the 400 slots, written back behind the
  // list so that a later save never cuts such a file short.
  std::vector<std::uint8_t> beyondSlots;
  // The start directory's file of the family as it was when the list was
  // loaded from it or last written to it (exists false: there was none), so
  // that a save can tell whether another program changed it meanwhile.
  platform::FileIdentity fileOnDisk;

  ChipType& at(int position) { return records[static_cast<std::size_t>(position - 1)]; }
  const ChipType& at(int position) const { return records[static_cast<std::size_t>(position - 1)]; }
  bool full() const { return count >= kTypeSlots; }
};

extern TypeList typeList;

// The start-up state: empty list, nothing loaded (slot contents are kept).
void InitTypeList();

// Shifts positions p .. count one back and stores record at p (1 <= p <=
// count + 1); false on a full list. current, a front end's position of its
// current type (0: none), follows its record.
bool InsertType(int position, const ChipType& record, std::uint16_t& current);
// Shifts positions p + 1 .. count one forward. current follows its record;
// deleting the current type's record leaves the type (a copy) current, at the
// position its record had.
void DeleteType(int position, std::uint16_t& current);

}  // namespace vk
