/*
 * Reads a whole file through ReadWholeInput and turns its outcome into one of three results, with
 * a German message for the failures. data is set only on success and problem only on Failed.
 */
#include "sim/bounded_read.h"

#include <cerrno>

#include "platform/input_file.h"

namespace vk::sim {

BoundedRead ReadBounded(const std::string& path, std::size_t limit, const char* what, std::string& data,
                        std::string& problem) {
  const platform::WholeInput input = platform::ReadWholeInput(path, limit);
  if (input.ok) {
    data = input.bytes;
    return BoundedRead::Read;
  }
  const std::string name = std::string(what) + " " + path;
  switch (input.problem) {
    case platform::InputProblem::CannotOpen:
      // A file that does not exist is no failure here: the caller decides what that means, and
      // problem stays untouched.
      if (input.error == ENOENT) return BoundedRead::Missing;
      problem = name + " kann nicht gelesen werden";
      break;
    case platform::InputProblem::Directory: problem = name + " ist ein Verzeichnis"; break;
    case platform::InputProblem::NotOrdinary: problem = name + " ist keine gewöhnliche Datei"; break;
    case platform::InputProblem::TooLarge:
      problem = name + " ist größer als " + std::to_string(limit) + " Bytes";
      break;
    default: problem = name + " kann nicht gelesen werden"; break;
  }
  return BoundedRead::Failed;
}

}  // namespace vk::sim
