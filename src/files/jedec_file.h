#pragma once
// The JEDEC fuse-file reader: the subset GAL16V8 and GAL20V8 files need (fuse
// and pin counts, default fuse state, fuse lists, transmission checksum).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "buffer/fuse_map.h"
#include "files/placed_data.h"
#include "files/text_file_reader.h"

namespace vk {

struct JedecRead {
  std::array<std::uint8_t, kFuseCount> fuses{};  // every fuse the file did not set is 0
  bool fuseData = false;                         // an F or L field set at least one fuse
  std::uint16_t fuseCount = 0;                   // QF, 0 when not declared
  std::uint16_t pinCount = 0;                    // QP, 0 when not declared
  // The kind the counts name: 0 GAL16V8 (2194 fuses, 20 pins) or 2 GAL20V8
  // (2706, 24); never an A kind.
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

// Applying a read, as both front ends do: the fuse map becomes the file's
// fuses and galKind the kind it named (else it stays).
void TakeJedecFuses(const JedecRead& read);
// Then uesText is built for galKind and type list record galKind + 1 made
// current (the records 1 to 4 of GAL.TYP are the four kinds in kind order);
// when the list is shorter than that, no type is current afterwards.
void MakeGalKindTypeCurrent();

}  // namespace vk
