/*
 * Maps a type file number to its file name, its kind names and the base of its kind numbers. The
 * order of each list matters, since a record's chipKind is an index into it.
 */
#include "types/chip_kinds.h"

#include <array>

namespace vk {

namespace {

constexpr std::array<const char*, 8> kEpromKinds = {"2716",  "2732",  "2764",  "27128",
                                                    "27256", "27512", "27010", "27020"};
constexpr std::array<const char*, 1> kWideKinds = {"271024"};
constexpr std::array<const char*, 4> kGalKinds = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};

}  // namespace

std::string TypeFileName(std::uint16_t typeFileNo) {
  switch (typeFileNo) {
    case kEpromTypeFile: return "EPROM08B.TYP";
    case kWideTypeFile: return "EPROM16B.TYP";
    case kGalTypeFile: return "GAL.TYP";
    default: return {};
  }
}

std::span<const char* const> KindList(std::uint16_t typeFileNo) {
  switch (typeFileNo) {
    case kEpromTypeFile: return kEpromKinds;
    case kWideTypeFile: return kWideKinds;
    case kGalTypeFile: return kGalKinds;
    default: return {};
  }
}

// An unknown file number has an empty list, so the answer is then false for every kind.
bool KindInList(std::uint16_t typeFileNo, std::uint16_t chipKind) { return chipKind < KindList(typeFileNo).size(); }

// Each base is the total length of the lists before it: 8, then 8 + 1 = 9. A longer list moves the
// bases behind it.
int kindBase(std::uint16_t typeFileNo) {
  switch (typeFileNo) {
    case kWideTypeFile: return 8;
    case kGalTypeFile: return 9;
    default: return 0;
  }
}

int kindNumber(std::uint16_t typeFileNo, std::uint16_t chipKind) { return kindBase(typeFileNo) + chipKind; }

}  // namespace vk
