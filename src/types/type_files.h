#pragma once
// Loading and saving the type file of the adapter's family. Type files are
// headerless sequences of 50-byte records in the start directory (the
// process's current directory); when the start directory has no file of the
// family, the shipped default of that family is loaded instead (read-only),
// and the first save creates the file in the start directory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

// The file a family's types come from: the start directory's file of that
// name when it exists (even empty), else the shipped default.
struct FamilyTypeFile {
  std::string path;  // as opened; empty when neither exists
  // The file's bytes; none when it is not an ordinary file or cannot be read.
  std::optional<std::vector<std::uint8_t>> bytes;
};
FamilyTypeFile ReadFamilyTypeFile(const std::string& name);

// Brings the list in line with type file typeFileNo: nothing happens when that
// family's list is already loaded (false). Otherwise the family's file is read
// (whole records only, at most 400 in the slots, the rest kept for the save)
// and the answer is true: no position of the old list means anything now.
// When no file of the family can be had, the list is emptied rather than kept
// under another family's name.
bool LoadFamilyTypeList(std::uint16_t typeFileNo);

// Writes the list to the file of typeFileNo in the start directory, beside
// the old file and renamed over it, so that a failed write keeps the old
// file. False when the write failed; the console asks the drive question then
// (types/console/save_type_list.h).
bool WriteFamilyTypeList(std::uint16_t typeFileNo);

// True when the start directory's file of the loaded family typeFileNo is no
// longer the one the list was loaded from or last written to (another console
// or an editor saved it, or made or removed it, meanwhile).
bool FamilyTypeFileChangedOnDisk(std::uint16_t typeFileNo);

// Throws the list in memory away and loads the family's file afresh; the list
// counts as unmodified.
void ReloadFamilyTypeList(std::uint16_t typeFileNo);

// The directory of the shipped default type files, ending in "/":
// "<dir of the binary>/types/" in the build tree, else
// "<dir of the binary>/../share/veldraskonit/types/" when installed.
std::string ShippedTypesDir();
// Tests point the shipped defaults elsewhere; an empty dir goes back to the
// directories beside the binary.
void SetShippedTypesDir(const std::string& dir);

}  // namespace vk
