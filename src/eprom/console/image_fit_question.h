#pragma once
// The console's question after the check before programming found chips that
// cannot take the image: it names the first conflicting location of each such
// socket (chip address, what the chip holds, what the buffer holds) and starts
// on "~N~ein", so that Enter programs nothing.
#include <string>

#include "eprom/image_fit_check.h"

namespace vk {

// The question's text, CP437: one line per socket that cannot take the image;
// the gang adapter's lines name their socket. Values are words on the 16-bit
// adapter.
std::string ImageFitQuestionText(const ImageFit& fit, bool gang, bool wide);

// Asks; true when the operator chose "~J~a".
bool ProgramDespiteConflicts(const ImageFit& fit, bool gang, bool wide);

}  // namespace vk
