#pragma once
// The 50-byte chip type record, exactly as it stands in a type file and in the
// type editor's data block: three length-prefixed CP437 texts and six 16-bit
// little-endian numbers. The bytes behind a text's length are kept as they are,
// so a record that is loaded and saved unchanged stays byte-identical.
#include <array>
#include <cstdint>
#include <string>

namespace vk {

struct ChipType {
  static constexpr int kSize = 50;
  static constexpr int kNameOffset = 0, kNameMax = 10;
  static constexpr int kMakerOffset = 11, kMakerMax = 10;
  static constexpr int kDescriptionOffset = 22, kDescriptionMax = 15;
  static constexpr int kProgTimeOffset = 38;
  static constexpr int kMaxProgCyclesOffset = 40;
  static constexpr int kOverprogFactorOffset = 42;
  static constexpr int kVppLevelOffset = 44;
  static constexpr int kVccProgOffset = 46;
  static constexpr int kChipKindOffset = 48;

  std::array<std::uint8_t, kSize> bytes{};

  // A text field; a damaged length byte above the field's maximum counts as
  // the maximum, so a text never reaches into the next field.
  std::string Text(int offset, int max) const;
  // Stores text cut to max characters; the bytes behind it are left as they were.
  void SetText(int offset, int max, const std::string& text);
  std::uint16_t Word(int offset) const { return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)); }
  void SetWord(int offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }

  std::string name() const { return Text(kNameOffset, kNameMax); }
  std::string maker() const { return Text(kMakerOffset, kMakerMax); }
  std::string description() const { return Text(kDescriptionOffset, kDescriptionMax); }
  std::uint16_t progTime() const { return Word(kProgTimeOffset); }  // units of 100 us
  std::uint16_t maxProgCycles() const { return Word(kMaxProgCyclesOffset); }
  std::uint16_t overprogFactor() const { return Word(kOverprogFactorOffset); }
  std::uint16_t vppLevel() const { return Word(kVppLevelOffset); }  // 0 12.5 V, 1 21 V, 2 25 V
  std::uint16_t vccProg() const { return Word(kVccProgOffset); }    // 0 5 V, 1 6 V
  std::uint16_t chipKind() const { return Word(kChipKindOffset); }

  bool operator==(const ChipType&) const = default;
};

// The programming voltage of a vppLevel in volts: "12.5", "21", "25"; null for
// a level outside the three, which has no voltage.
const char* VppVolts(std::uint16_t vppLevel);

}  // namespace vk
