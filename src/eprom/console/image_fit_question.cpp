#include "eprom/console/image_fit_question.h"

#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "tv/commands.h"

namespace vk {

namespace {

// Wide enough for a gang socket's line with its socket number.
constexpr int kBoxWidth = 52;

}  // namespace

std::string ImageFitQuestionText(const ImageFit& fit, bool gang, bool wide) {
  std::string text = platform::Cp437(gang ? "Diese Eproms können die Daten nicht aufnehmen:"
                                          : "Das Eprom kann die Daten nicht aufnehmen:");
  for (const SocketFit& socket : fit.sockets) {
    if (socket.Fits() || socket.conflicts.first.empty()) continue;
    const Difference& d = socket.conflicts.first.front();
    const auto value = [wide](std::uint16_t v) { return wide ? HexWord(v) : HexByte(static_cast<std::uint8_t>(v)); };
    text += "\n";
    if (gang) text += "Sockel " + std::to_string(socket.socket) + ": ";
    text += "Eprom-Adr.: " + HexAddress(d.chipAddress) + " = " + value(d.chip) + ", Speicher = " + value(d.wanted);
  }
  return text + "\n\nTrotzdem programmieren?";
}

bool ProgramDespiteConflicts(const ImageFit& fit, bool gang, bool wide) {
  const std::string text = ImageFitQuestionText(fit, gang, wide);
  int rows = 1;
  for (char c : text) rows += c == '\n';
  const std::uint16_t answer =
      SizedMessageBox(text, BoxSize{kBoxWidth, rows}, mfWarning | mfYesButton | mfNoButton | mfNoFocused);
  return answer == tv::cmYes;
}

}  // namespace vk
