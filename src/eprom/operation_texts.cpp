#include "eprom/operation_texts.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/hex_text.h"

namespace vk {

namespace {
// Keeps the low 8 bits only; the 8-bit forms hold a byte in a 16-bit field.
std::string Byte(std::uint16_t v) { return HexByte(static_cast<std::uint8_t>(v)); }
}  // namespace

const std::string& PassText(ScanKind kind, bool wide) {
  static const std::string texts[2][3] = {
      {"$       Leertest", "$       Auslesen", "$    Vergleichen"},
      {"$       Leertest 16Bit", "$       Auslesen 16Bit", "$    Vergleichen 16Bit"},
  };
  // ScanKind starts at 1, the columns at 0: Verify (3) with wide set picks texts[1][2]. A new kind
  // needs a column in both rows.
  return texts[wide ? 1 : 0][static_cast<int>(kind) - 1];
}

const std::string& ProgrammingStatusText() {
  static const std::string text = "    Programmieren";
  return text;
}
const std::string& AbortStatusText() {
  static const std::string text = "     Abbruch!";
  return text;
}
const std::string& PassedText() {
  static const std::string text = "    O.K.";
  return text;
}
const std::string& NotErasedText() {
  // The umlaut needs converting to CP437, the code page the report expects; the other texts here
  // are plain ASCII.
  static const std::string text = platform::Cp437(" Eprom nicht gelöscht!");
  return text;
}
const std::string& DiffersText() {
  static const std::string text = " Eprom <> Speicher !";
  return text;
}
const std::string& DefectiveText() {
  static const std::string text = "$ Eprom defekt!";
  return text;
}
const std::string& ProgrammingFailedText() {
  static const std::string text = "Programmierung fehlerhaft!";
  return text;
}
const std::string& ProgrammedText() {
  static const std::string text = "Eprom fertig programmiert";
  return text;
}

std::string BlankDetail8(const OperationValues& v) {
  return " Eprom-Adr.: " + HexAddress(v.epromAddress) + " = " + Byte(v.readValue);
}

std::string BlankDetail16(const OperationValues& v) {
  return " Eprom-Adr.: " + HexAddress(v.epromAddress) + " = " + HexWord(v.readValue);
}

std::string VerifyDetail8(const OperationValues& v) {
  return " Eprom:" + HexAddress(v.epromAddress) + "=" + Byte(v.readValue) + " Speicher:" + HexAddress(v.bufferAddress) +
         "=" + Byte(v.bufferValue);
}

// Both words come from v, so the line shows the buffer word as the pass last stored it, without
// reading the buffer again.
std::string WordDetail16(const OperationValues& v) {
  return "Epr.:" + HexAddress(v.epromAddress) + "=" + HexWord(v.readValue) + " Spei.:" + HexAddress(v.bufferAddress) +
         "=" + HexWord(v.bufferValue);
}

std::string ProgramDetail8(const OperationValues& v) {
  return "Eprom:" + HexAddress(v.epromAddress) + "=" + Byte(v.readValue) + " Speicher:" + HexAddress(v.bufferAddress) +
         "=" + Byte(v.bufferValue);
}

std::string DroppedSocketDetail(const OperationValues& v) {
  return "Eprom:" + HexAddress(v.epromAddress) + "=" + Byte(v.readValue) + "Speicher:" + HexAddress(v.bufferAddress) +
         "=" + Byte(v.bufferValue);
}

}  // namespace vk
