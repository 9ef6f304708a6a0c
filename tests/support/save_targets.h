#pragma once
// The names a save may meet, for the tests of every writer: nothing, an
// ordinary file, links and chains of links (dangling or not), a loop of links,
// a directory, a FIFO without a reader and a character device (the null
// device, made with mknod under the test's directory; root only).
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/save_target.h"
#include "support/temp_dir.h"

namespace vk::test {

struct SaveTargetCase {
  const char* what;
  // Makes the name "out" in dir; returns "" or why it cannot be made here.
  std::string (*make)(const TempDir& dir);
  platform::SaveTargetKind kind;
  const char* finalName;  // relative to dir: the file a replacing save writes, "" for the other kinds
  char typeAfter;         // EntryType of "out" after any save
};

const std::vector<SaveTargetCase>& SaveTargetCases();

// What lies under a name, without following a link: '-' nothing, 'f' file,
// 'l' link, 'd' directory, 'p' FIFO, 'c' character device, '?' other.
char EntryType(const std::string& path);
// The permission bits of what the name leads to.
mode_t ModeOf(const std::string& path);
// Every name under dir, relative and sorted, links not followed: compared
// before and after a save, it shows that no temporary file stayed behind.
std::vector<std::string> Entries(const TempDir& dir);

}  // namespace vk::test
