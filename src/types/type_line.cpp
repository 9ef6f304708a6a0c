/*
 * Lays out a chip type as one line of fixed columns, read from the list by position or from the
 * current type's copy in settings.
 */
#include "types/type_line.h"

#include "buffer/fuse_map.h"
#include "settings/programmer_settings.h"
#include "types/type_list.h"

namespace vk {

namespace {

std::string Fit(const std::string& text, std::size_t width) {
  // Long text is cut and short text padded, so the columns line up.
  std::string fitted = text.substr(0, width);
  fitted.resize(width, ' ');
  return fitted;
}

// Five characters, right-aligned; a level outside the three has no voltage
// and shows as a question mark.
std::string VppLabel(std::uint16_t vppLevel) {
  const char* volts = VppVolts(vppLevel);
  const std::string label = volts ? std::string(volts) + "V" : "?";
  // The label may have at most five characters, as the subtraction is unsigned: "21V" gets two
  // blanks, "12.5V" none.
  return std::string(5 - label.size(), ' ') + label;
}

std::string LineOf(const ChipType& r) {
  std::string tail = settings.galMode ? "UES: " + uesText : " VPP: " + VppLabel(r.vppLevel());
  return " " + Fit(r.name(), 10) + "  " + Fit(r.maker(), 10) + "  " + Fit(r.description(), 15) + tail.substr(0, 20);
}

}  // namespace

std::string TypeLine(int position) {
  if (position < 1 || position > typeList.count) return std::string(50, ' ');
  return LineOf(typeList.at(position));
}

std::string CurrentTypeLine() {
  return settings.currentTypeIndex == 0 ? std::string(50, ' ') : LineOf(settings.currentType);
}

}  // namespace vk
