#pragma once
// The chip families of the card, one per type file: the kinds of a family
// share its adapters and its type file.
#include <array>
#include <cstdint>

namespace vk {

// The socket adapters the card identifies itself with (card/adapter_detection.h).
enum class AdapterKind { Standard, Gang, Wide16, Gal };

constexpr unsigned AdapterBit(AdapterKind kind) { return 1u << static_cast<unsigned>(kind); }

// The type file numbers: EPROM08B.TYP (standard and gang adapter),
// EPROM16B.TYP (16-bit adapter), GAL.TYP (GAL adapter).
constexpr std::uint16_t kEpromTypeFile = 1, kWideTypeFile = 2, kGalTypeFile = 3;

struct ChipFamily {
  std::uint16_t typeFile;
  const char* typeFileName;  // in the start directory, else the shipped default
  unsigned adapters;         // the AdapterBit of every adapter its chips sit on
};

inline constexpr auto kChipFamilies = std::to_array<ChipFamily>({
    {kEpromTypeFile, "EPROM08B.TYP", AdapterBit(AdapterKind::Standard) | AdapterBit(AdapterKind::Gang)},
    {kWideTypeFile, "EPROM16B.TYP", AdapterBit(AdapterKind::Wide16)},
    {kGalTypeFile, "GAL.TYP", AdapterBit(AdapterKind::Gal)},
});

// The family whose chips the adapter holds (each adapter has one).
constexpr const ChipFamily& FamilyOfAdapter(AdapterKind kind) {
  for (const ChipFamily& family : kChipFamilies)
    if (family.adapters & AdapterBit(kind)) return family;
  return kChipFamilies.front();
}
// The type file of the adapter's family.
constexpr std::uint16_t TypeFileOfAdapter(AdapterKind kind) { return FamilyOfAdapter(kind).typeFile; }
// Whether a chip of the type file's family sits on the adapter.
constexpr bool FamilyFitsAdapter(std::uint16_t typeFile, AdapterKind kind) {
  return FamilyOfAdapter(kind).typeFile == typeFile;
}

// How a chip sits in its socket: the package the virtual card powers and wires.
enum class Package : std::uint8_t {
  Dip24,  // 2716, 2732: supply on the 24-pin position
  Dip28,  // 2764 ... 27512
  Dip32,  // 27010, 27020
  Dip40,  // 271024 on the 16-bit adapter
  Gal20,  // GAL16V8(A)
  Gal24,  // GAL20V8(A)
};

// How a chip reacts to its control pins (pin functions of the family).
enum class PinFamily : std::uint8_t {
  Nmos2716,   // CE/PGM pulses high with OE high; VPP on pin 21
  OeVpp,      // 2732, 27512: VPP on OE, CE pulses low
  PgmPin28,   // 2764, 27128: separate PGM pin (pin 27), VPP on pin 1
  CeProgram,  // 27256: CE pulses low, VPP on pin 1, verify with OE low
  PgmPin32,   // 27010, 27020, 271024: separate PGM pin, VPP on pin 1
  Gal,
};

}  // namespace vk
