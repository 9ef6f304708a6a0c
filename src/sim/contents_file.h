#pragma once
// The chips' contents on disk, so that a chip programmed in one run reads back
// in the next. EPROM: the raw image (bytes; the 271024 as little-endian words).
// GAL: one text line per row, "ROW BITS" with the bits as 0 and 1.
// Files are written beside the old one and renamed over it.
#include <string>

#include "sim/eprom_chip.h"
#include "sim/gal_chip.h"
#include "sim/pending_contents.h"

namespace vk::sim {

// A missing file leaves the chip erased and is no error. A file of the wrong
// size or form gives false and a German problem text (UTF-8).
bool ReadEpromImage(const std::string& path, EpromChip& chip, std::string& problem);
bool ReadGalImage(const std::string& path, GalChip& chip, std::string& problem);

// Creates the directory if needed; false when the file could not be written.
bool WriteEpromImage(const std::string& path, const EpromChip& chip);
bool WriteGalImage(const std::string& path, const GalChip& chip);

// The files' bytes as the writers write them.
std::string EpromImageBytes(const EpromChip& chip);
std::string GalImageText(const GalChip& chip);

// Starts keeping image current beside path (the directory made when needed).
bool BeginPendingContents(PendingContents& pending, const std::string& path, const std::string& image);

}  // namespace vk::sim
