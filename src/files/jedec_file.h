#pragma once
// The JEDEC fuse-file reader: the subset GAL16V8 and GAL20V8 files need (fuse
// and pin counts, default fuse state, fuse lists, transmission checksum).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "buffer/fuse_map.h"
#include "files/placed_data.h"
#include "files/text_file_reader.h"

namespace vk {

struct JedecRead {
  std::array<std::uint8_t, kFuseCount> fuses{};  // every fuse the file did not set is 0
  bool fuseData = false;                         // an F or L field set at least one fuse
  std::uint32_t fuseCount = 0;                   // QF, 0 when not declared
  std::uint32_t pinCount = 0;                    // QP, 0 when not declared
  // The first GAL kind whose fuse and pin counts these are (chips/gal_kinds.h);
  // never an A kind, which shares its base kind's counts.
  std::optional<std::uint16_t> galKind;
  // Behind the ETX: the checksum the file declared and the one its text gives.
  std::optional<std::uint16_t> declaredChecksum;
  std::uint16_t textChecksum = 0;
  bool faulty = false;  // the transmission checksum did not match
  std::vector<FileDiagnostic> diagnostics;
};

// How a JEDEC file is opened for this reader: a file larger than any fuse
// file ends the read at once (TooLarge, no fuse data).
TextLimits JedecFileLimits();

// Reads the open file from its STX on.
JedecRead ReadJedecFile(TextFileReader& file);

// The first GAL kind whose counts the file declares (the A kinds share their
// base kind's): every count it declares is that kind's. Nothing when it
// declares none or they fit no kind.
std::optional<int> DeclaredGalKind(const JedecRead& read);
// Whether every count the file declares is galKind's: a fuse file for another
// kind would be programmed into the wrong fuses. One that declares no count
// fits any kind.
bool FuseFileFitsGalKind(const JedecRead& read, int galKind);
// The counts the file declares, "QF2706, QP24" (either may be missing).
std::string DeclaredCountsText(const JedecRead& read);

}  // namespace vk
