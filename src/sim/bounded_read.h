#pragma once
// Reading one of the virtual card's own files (its configuration, a chip's
// contents) with a bound: opened without blocking, only an ordinary file, and
// no more than limit bytes, so that a FIFO, /dev/zero or a directory under
// the name gives a message at once instead of a hang, an endless read or an
// empty configuration.
#include <cstddef>
#include <string>

namespace vk::sim {

enum class BoundedRead { Missing, Failed, Read };

// what names the file in the message ("Simulationsdatei", "Inhaltsdatei");
// on Failed, problem says why (UTF-8).
BoundedRead ReadBounded(const std::string& path, std::size_t limit, const char* what, std::string& data,
                        std::string& problem);

}  // namespace vk::sim
