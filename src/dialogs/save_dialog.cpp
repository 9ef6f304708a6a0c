#include "dialogs/save_dialog.h"

#include <algorithm>
#include <cstring>

#include "inputs/hex_input_line.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/input_line.h"
#include "tv/static_text.h"

namespace vk {

// The record is the dialog's data block as it is: no gaps between the fields.
static_assert(offsetof(SaveRecord, end) == sizeof(std::int32_t));
// With the asserts around it this fixes end at byte 4, nameLength at 8 and name at 10.
static_assert(offsetof(SaveRecord, nameLength) == 2 * sizeof(std::int32_t));
static_assert(offsetof(SaveRecord, name) == offsetof(SaveRecord, nameLength) + sizeof(std::uint16_t));

void SaveRecord::SetName(const std::string& text) {
  // Longer text is cut to the array's size. No terminating zero is written and older characters
  // may remain behind the text, so readers must go by nameLength.
  const std::size_t length = std::min(text.size(), sizeof name);
  std::memcpy(name, text.data(), length);
  nameLength = static_cast<std::uint16_t>(length);
}

// The limit keeps the read inside the array even if nameLength holds more than its size.
std::string SaveRecord::Name() const { return std::string(name, std::min<std::size_t>(nameLength, sizeof name)); }

SaveDialog::SaveDialog()
    : tv::Dialog(tv::Rect(9, 6, 71, 18),
                 platform::Cp437("Daten speichern ") + platform::ShownName(settings.currentDir)) {
  Add<tv::StaticText>(tv::Rect(8, 2, 12, 3), "Von");
  auto* start = Add<HexInputLine>(tv::Rect(8, 3, 16, 4), 6, 0, settings.bufferEnd);
  Add<tv::StaticText>(tv::Rect(20, 2, 28, 3), "Bis");
  Add<HexInputLine>(tv::Rect(20, 3, 28, 4), 6, 0, settings.bufferEnd);
  Add<tv::StaticText>(tv::Rect(8, 5, 18, 6), "Dateiname");
  // The same constant sizes the record's name array.
  Add<tv::InputLine>(tv::Rect(8, 6, 52, 7), static_cast<int>(kMaxPathLength));
  Add<tv::Button>(tv::Rect(27, 9, 38, 11), "~O~k", tv::cmOK, tv::bfDefault);
  Add<tv::Button>(tv::Rect(42, 9, 53, 11), "~A~bbruch", tv::cmCancel, tv::bfNormal);
  // The operator starts with the range, in the order of the fields.
  start->Select();
}

}  // namespace vk
