#pragma once
// The entries of the file open dialog's list: the ordinary files of a
// directory that match the dialog's wildcard, then its subdirectories (hidden
// ones left out), and ".." last unless the directory is the root "/".
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace vk {

struct DirEntry {
  std::string name;  // console text of the file system's own bytes (console_name.h)
  bool isDirectory = false;
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

// Files before directories, each by name in character-code order, ".." last.
bool FileListOrder(const DirEntry& a, const DirEntry& b);

// As many entries as the list ever held; beyond them "Zu viele Dateien.".
constexpr std::size_t kMaxFileEntries = 16380;

struct FileListing {
  std::vector<DirEntry> entries;  // in FileListOrder
  bool tooMany = false;           // entries were left out at kMaxFileEntries
};

// dir ends in "/"; a directory that cannot be read lists nothing.
FileListing ReadFileList(const std::string& dir, const std::string& wildCard);

// The mark at the end of a name cut short on the screen.
constexpr char kCutMark = '\xAF';

// The info pane's line of an entry: name, size, date and time of its last
// change, at most width characters; a longer name is cut and ends in kCutMark.
std::string FileInfoLine(const DirEntry& entry, std::size_t width);

}  // namespace vk
