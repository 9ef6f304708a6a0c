#pragma once
// The save dialog "Daten speichern " + currentDir: the range "Von" .. "Bis"
// in two hex lines (0 .. bufferEnd) and the file name, exchanged through a
// SaveRecord in the order of its input fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tv/dialog.h"

namespace vk {

// Paths are kept whole: the name line takes as much as a path may hold here.
constexpr int kSaveNameMax = 4095;

struct SaveRecord {
  std::int32_t start = 0;
  std::int32_t end = 0;
  // The name line's data: a 16-bit length and the characters.
  std::uint16_t nameLength = 0;
  char name[kSaveNameMax] = {};

  void SetName(const std::string& text);
  std::string Name() const;
};

class SaveDialog : public tv::Dialog {
 public:
  SaveDialog();
};

}  // namespace vk
