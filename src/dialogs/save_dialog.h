#pragma once
// The save dialog "Daten speichern " + currentDir: the range "Von" .. "Bis"
// in two hex lines (0 .. bufferEnd) and the file name, exchanged through a
// SaveRecord in the order of its input fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/file_name.h"
#include "tv/dialog.h"

namespace vk {

struct SaveRecord {
  std::int32_t start = 0;
  std::int32_t end = 0;
  // The name line's data: a 16-bit length and the characters. Paths are kept
  // whole, so the line takes as much as a path may hold.
  std::uint16_t nameLength = 0;
  char name[kMaxPathLength] = {};

  void SetName(const std::string& text);
  std::string Name() const;
};

class SaveDialog : public tv::Dialog {
 public:
  SaveDialog();
};

}  // namespace vk
