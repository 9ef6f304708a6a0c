#pragma once
// A save into a directory that cannot take it, for the tests that show a
// failed save keeps the file it was to replace. The save runs in a forked
// child, where the obstacle (a mount, a resource limit, another user) cannot
// reach the test process; the child reports what the directory holds after it.
#include <functional>
#include <string>
#include <vector>

namespace vk::test {

enum class SaveObstacle {
  FullFileSystem,     // a small tmpfs of the child's own over the directory, full but for a few KB
                      // (needs a mount namespace: as root, or in a user namespace of its own)
  FileSizeLimit,      // RLIMIT_FSIZE a little above the old file's size
  ReadOnlyDirectory,  // mode 0555 and the file 0444; the child gives up the capabilities that override them
};

inline constexpr SaveObstacle kSaveObstacles[] = {SaveObstacle::FullFileSystem, SaveObstacle::FileSizeLimit,
                                                  SaveObstacle::ReadOnlyDirectory};

const char* Describe(SaveObstacle obstacle);

struct ObstructedSave {
  std::string skipped;               // why the obstacle could not be set up here; "" when the save ran
  std::string report;                // what the save body returned
  std::string fileAfter;             // the file's bytes after the save
  std::vector<std::string> entries;  // the directory's names after the save, sorted
};

// Writes oldBytes to dir + fileName, puts the obstacle in the way, runs save
// (whose return value comes back as report) and reads the directory back.
ObstructedSave RunObstructedSave(SaveObstacle obstacle, const std::string& dir, const std::string& fileName,
                                 const std::string& oldBytes, const std::function<std::string()>& save);

// Keeps count of the obstacles a test could set up. The read-only directory can
// be had on every machine and for every user, so a failure to set it up fails
// the test; the others may be out of reach (no mount namespace in a container)
// and are named on the output.
class ObstacleTally {
 public:
  // True when the save ran under the obstacle and its outcome is to be checked.
  bool Ran(SaveObstacle obstacle, const ObstructedSave& result);
  bool NoneRan() const { return ran_ == 0; }
  // The obstacles that could not be set up, with their reasons.
  const std::string& Skipped() const { return skipped_; }

 private:
  int ran_ = 0;
  std::string skipped_;
};

}  // namespace vk::test
