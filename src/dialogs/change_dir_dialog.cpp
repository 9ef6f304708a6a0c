#include "dialogs/change_dir_dialog.h"

#include <unistd.h>

#include "dialogs/dir_tree_list.h"
#include "inputs/message_box.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "platform/directory_search.h"
#include "platform/file_system_roots.h"
#include "platform/path_expansion.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace vk {
namespace {

constexpr int kMaxDirectoryLength = 4095;
constexpr std::uint16_t kChangeDirHistory = 804;

// Could the process make path its working directory? Asked without doing so,
// so the console's own working directory never moves.
bool CanEnter(const std::string& path) {
  // Both tests are needed: X_OK means leave to enter for a directory, but it also succeeds for an
  // executable regular file.
  return platform::IsDirectory(path) && ::access(platform::FileSystemName(path).c_str(), X_OK) == 0;
}

bool DriveValid(const std::string& directory) {
  // The question is put to the root the directory lies on, not to the directory; a root that
  // yields no free-space figure counts as not ready.
  return platform::FreeSpace(platform::RootOf(directory, platform::FileSystemRoots())).has_value();
}

}  // namespace

ChangeDirDialog::ChangeDirDialog(std::uint16_t historyId)
    : tv::Dialog(tv::Rect(16, 2, 64, 20), platform::Cp437("Verzeichnis wechseln")) {
  options |= tv::ofCentered;
  nameLine_ = Add<tv::InputLine>(tv::Rect(3, 3, 30, 4), kMaxDirectoryLength);
  Add<tv::Label>(tv::Rect(2, 2, 19, 3), "Verzeichnis ~N~ame", nameLine_);
  Add<tv::History>(tv::Rect(30, 3, 33, 4), nameLine_, historyId);
  auto* bar = Add<tv::ScrollBar>(tv::Rect(32, 6, 33, 16));
  // The tree needs its partner button before the buttons' place in the Tab order.
  auto* enter = new tv::Button(tv::Rect(35, 9, 45, 11), "~W~echsel", cmEnterDir);
  tree_ = Add<DirTreeList>(tv::Rect(3, 6, 32, 16), bar, enter);
  // Wide enough for the whole caption.
  Add<tv::Label>(tv::Rect(2, 5, 24, 6), "Verzeichnis ~S~truktur", tree_);
  Add<tv::Button>(tv::Rect(35, 6, 45, 8), "O~K~", tv::cmOK, tv::bfDefault);
  Insert(enter);
  Add<tv::Button>(tv::Rect(35, 12, 45, 14), platform::Cp437("~Z~urück"), cmDirRevert);
  const std::string start = platform::WithoutTrailingSlash(settings.currentDir);
  ShowTree(start);
  ShowName(start);
  nameLine_->Select();
}

void ChangeDirDialog::ShowTree(const std::string& directory) {
  tree_->NewTree(BuildDirTree(directory, platform::FileSystemRoots(), platform::CurrentDirectory()));
}

void ChangeDirDialog::ShowName(const std::string& directory) {
  named_ = directory;
  nameLine_->SetText(platform::ShownName(directory));
}

void ChangeDirDialog::HandleEvent(tv::Event& event) {
  tv::Dialog::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  std::string target;
  if (event.message.command == cmEnterDir) {
    const DirTreeEntry* entry = tree_->FocusedEntry();
    if (entry == nullptr) return;
    target = entry->directory;
    // The drive list is a caption and not a path, so neither this check nor the slash trimming
    // below is applied to it. A drive that fails the check leaves tree and name line as they were.
    if (target != kDriveListName && !DriveValid(target)) {
      ClearEvent(event);
      return;
    }
  } else if (event.message.command == cmDirRevert) {
    // This is the process's working directory, which can differ from the settings.currentDir the
    // dialog opened with.
    target = platform::CurrentDirectory();
  } else {
    return;
  }
  if (target != kDriveListName) target = platform::WithoutTrailingSlash(target);
  ShowTree(target);
  ShowName(target);
  tree_->Focus();
  ClearEvent(event);
}

bool ChangeDirDialog::Valid(std::uint16_t command) {
  if (command != tv::cmOK) return tv::Dialog::Valid(command);
  if (!tv::Dialog::Valid(command)) return false;
  // If the line still reads as named_ is shown on the screen, the real name is taken, since the
  // shown form may have lost characters of it. Edited text is used as typed.
  const std::string typed = platform::NameShownAs(nameLine_->Text(), {named_}).value_or(nameLine_->Text());
  const std::string path = platform::WithoutTrailingSlash(platform::ExpandPath(typed));
  // Returning false keeps the dialog open with the typed text in place, and settings.currentDir
  // still holds its old value.
  if (!CanEnter(path)) {
    MessageBox(platform::Cp437("Ungültiges Verzeichnis."), {}, mfError | mfOKButton);
    return false;
  }
  settings.currentDir = path;
  return true;
}

void RunChangeDirDialog() {
  tv::Program* app = tv::Program::Current();
  if (app == nullptr) return;
  app->ExecDialog(new ChangeDirDialog(kChangeDirHistory));
}

}  // namespace vk
