/*
 * Turns a directory, or the caption of the drive list, into tree lines that pair the drawn text
 * with the full path it leads to. For a directory the path is walked component by component, one
 * level deeper each time, then its subdirectories are searched for and the last line's graphics
 * are closed. The focus goes to the directory itself, or in the drive list to the root that holds
 * the current directory.
 */
#include "dialogs/dir_tree.h"

#include "platform/console_name.h"
#include "platform/cp437.h"
#include "platform/directory_search.h"
#include "platform/file_system_roots.h"
#include "platform/path_expansion.h"

namespace vk {

const char* const kDriveListName = "Laufwerke";

namespace {

constexpr char kCorner = '\xC0', kTee = '\xC3', kLine = '\xC4';

std::string G(const char* utf8) { return platform::Cp437(utf8); }

std::string Join(const std::string& dir, const std::string& name) { return platform::WithTrailingSlash(dir) + name; }

// The last line of a directory tree leads nowhere further.
void CloseLast(std::string& text) {
  // Both "└─┬" and "└┬─" become "└──". A line without a corner is a second or later subdirectory,
  // and its " ├─" becomes " └─".
  const std::size_t corner = text.find(kCorner);
  if (corner != std::string::npos) {
    for (std::size_t i = corner + 1; i <= corner + 2 && i < text.size(); ++i) text[i] = kLine;
    return;
  }
  const std::size_t tee = text.find(kTee);
  if (tee != std::string::npos) text[tee] = kCorner;
}

}  // namespace

DirTree BuildDirTree(const std::string& target, const std::vector<std::string>& roots, const std::string& current) {
  DirTree tree;
  tree.lines.push_back({kDriveListName, kDriveListName});
  if (target == kDriveListName) {
    const std::string holder = platform::RootOf(current, roots);
    for (std::size_t i = 0; i < roots.size(); ++i) {
      // Three roots get "└┬─", " ├─" and " └─", a single one "└──"; the last line is thus closed
      // already and CloseLast is not needed here.
      const char* branch = roots.size() == 1 ? "└──" : i == 0 ? "└┬─" : i + 1 == roots.size() ? " └─" : " ├─";
      tree.lines.push_back({G(branch) + platform::ShownName(roots[i]), roots[i]});
      if (roots[i] == holder) tree.focused = static_cast<int>(tree.lines.size()) - 1;
    }
    return tree;
  }
  const std::string root = platform::RootOf(target, roots);
  tree.lines.push_back({G("└─┬") + platform::ShownName(root), root});
  std::string path = root;
  std::size_t level = 1;
  // For "/home/x" under the root "/", pos starts at 1: "home" is indented by 2 and "x" by 4, and
  // level ends at 3, so the subdirectories are indented by 6.
  for (std::size_t pos = root.size(); pos < target.size();) {
    if (target[pos] == '/') {
      ++pos;
      continue;
    }
    // After the last component find returns npos, which the minimum turns into the end of the
    // string.
    const std::size_t end = std::min(target.find('/', pos), target.size());
    const std::string component = target.substr(pos, end - pos);
    path = Join(path, component);
    tree.lines.push_back({std::string(2 * level, ' ') + G("└─┬") + platform::ShownName(component), path});
    ++level;
    pos = end;
  }
  // Taken before the subdirectories are added, so that the target's own line has the focus.
  tree.focused = static_cast<int>(tree.lines.size()) - 1;
  if (auto subdirs = platform::SearchDirectory(target, "*", platform::SearchKind::kDirectories)) {
    bool first = true;
    for (const auto& sub : *subdirs) {
      if (sub.name[0] == '.') continue;
      tree.lines.push_back({std::string(2 * level, ' ') + G(first ? "└┬─" : " ├─") + platform::ShownName(sub.name),
                            Join(target, sub.name)});
      first = false;
    }
  }
  // If the search fails or finds no visible subdirectory, the last line is the target's own, and
  // that one is closed.
  CloseLast(tree.lines.back().text);
  return tree;
}

}  // namespace vk
