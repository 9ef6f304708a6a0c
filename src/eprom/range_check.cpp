#include "eprom/range_check.h"

#include <string>

#include "eprom/console/start_commands.h"
#include "eprom/eprom_protocol.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "settings/programmer_settings.h"

namespace vk {

namespace {

void ShowError(const std::string& text) { MessageBox(text, {}, mfError | mfOKButton); }

bool ModusButtonsPresent() { return !settings.wideAdapter && !settings.galMode; }

}  // namespace

bool CheckEpromRange(std::uint16_t startCommand, const EpromEntry& entry) {
  if (settings.galMode) {
    static const std::string text = platform::Cp437("Im GAL-Modus ist kein Eprom-Leertest möglich!");
    ShowError(text);
    return false;
  }
  settings.wideMode = ModusButtonsPresent() ? entry.wideMode : 1;
  const bool blankTest = startCommand == cmStartBlankTest;
  bool passed = true;

  if (static_cast<std::uint32_t>(entry.epromEnd) > settings.currentGeometry.lastAddress) {
    ShowError("End-Adresse > Eprom !");
    passed = false;
  }
  if (entry.epromEnd < entry.epromStart) {
    ShowError("Start-Adresse > End-Adresse !");
    passed = false;
  } else if (!blankTest) {
    // Signed 32-bit as the operator's values may be; the start is taken off once.
    auto e = static_cast<std::uint32_t>(entry.epromEnd);
    if (settings.wideMode != 0) e *= 2;
    if (settings.wideMode == 2) e += 1;
    const auto room = static_cast<std::int32_t>(static_cast<std::uint32_t>(settings.bufferEnd) -
                                                static_cast<std::uint32_t>(entry.bufferStart));
    const auto needed = static_cast<std::int32_t>(e - static_cast<std::uint32_t>(entry.epromStart));
    if (room < needed) {
      ShowError("End-Adresse > Speicherende !");
      passed = false;
    }
  }
  if (settings.gangAdapter && VppCode(settings.currentType.vppLevel()) != 0 && BitCount(entry.socketMask) > 4) {
    static const std::string text = platform::Cp437("Bei diesem Epromtyp max. 4 Stück zulässig!");
    ShowError(text);
    passed = false;
  }
  return passed;
}

void TakeEpromEntry(std::uint16_t startCommand, const EpromEntry& entry) {
  settings.epromStart = entry.epromStart;
  settings.epromEnd = entry.epromEnd;
  if (startCommand != cmStartBlankTest) settings.bufferStart = entry.bufferStart;
  if (ModusButtonsPresent()) settings.wideMode = entry.wideMode;
  if (settings.gangAdapter) settings.socketMask = entry.socketMask;
}

}  // namespace vk
