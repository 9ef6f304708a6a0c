#pragma once
// The inputs a reader may be handed in place of a good file, for the tests of
// every reader: a directory, a FIFO without a writer, a link to /dev/zero, a
// sparse file of several gigabytes, a file of one line without end (long
// enough that reading it whole would show), an empty file and an unreadable
// one. Each test says what its reader must do with them; the harness's
// timeout shows a reader that hangs.
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vk::test {

struct LoadSourceCase {
  const char* what;
  // Makes dir / name; returns "" or why it cannot be made here.
  std::string (*make)(const TempDir& dir, const std::string& name);
  bool unreadable;  // needs a reader that is not root (see ReadAsNobody)
};

const std::vector<LoadSourceCase>& LoadSourceCases();

// Bytes of the line without end: far beyond every valid record or field.
inline constexpr std::size_t kEndlessLineBytes = 8 * 1024 * 1024;

// Runs body in a child that has become nobody when the test runs as root, so
// that a file of mode 0 is unreadable to it; body's result (0 .. 254) is the
// child's exit code. -1 when the child could not become nobody or died.
int ReadAsNobody(const std::function<int()>& body);

}  // namespace vk::test
