#pragma once
// The format of an input image when neither --format nor the name's
// extension tells it: the content decides.
#include <string>
#include <string_view>

#include "batch/batch_options.h"

namespace vk::batch {

// ":" Intel HEX, "S0" .. "S9" S-records (both after any leading blanks and
// line ends), STX or the "*"-ended fields of a JEDEC file, anything else a
// binary image. head is the start of the file.
FileFormat SniffFormat(std::string_view head);

// The format of an input: given, else path's extension, else its content.
// Standard input ("-") is read whole (bounded) and put back as standard input
// from memory, so the reader still gets every byte. A named input that is not
// an ordinary file cannot be looked at without consuming it: it needs a
// format. False with a message.
bool InputFormat(const std::string& path, FileFormat given, FileFormat& format, std::string& error);

}  // namespace vk::batch
