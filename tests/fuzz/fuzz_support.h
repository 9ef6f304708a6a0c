#pragma once
// What the fuzz targets share: a scratch directory of the process, the
// console's state at its start values, message boxes answered without a
// screen, and the input written to a file for the readers that open one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk::fuzz {

// Once per process: a scratch directory as the working directory, a data
// buffer of bankCount banks, the settings, an empty type list, the fuse map.
void SetUpConsoleState(int bankCount);

// Writes the input to name in the scratch directory and returns its path.
std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// The input as a list of arguments, one a line (an empty input is one empty
// argument).
std::vector<std::string> SplitLines(const std::uint8_t* data, std::size_t size);

}  // namespace vk::fuzz
