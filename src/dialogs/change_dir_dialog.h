#pragma once
// The change-directory dialog "Verzeichnis wechseln": the working directory
// as a tree that can be walked, and the list of file-system roots
// ("Laufwerke"). "O~K~" sets settings.currentDir to the typed directory when
// it can be entered (without its trailing "/", except for "/" itself); the
// process's working directory is never changed.
#include <cstdint>
#include <string>

#include "tv/dialog.h"
#include "tv/input_line.h"

namespace vk {

// Commands private to the dialog.
constexpr std::uint16_t cmEnterDir = 804;   // "~W~echsel"
constexpr std::uint16_t cmDirRevert = 805;  // "~Z~urück"

// Runs the dialog modally on the desktop with history 804. How it ended does
// not matter: settings.currentDir is changed only by an accepted "O~K~". The
// change-directory command appends the "/" to settings.currentDir afterwards
// (WithTrailingSlash in platform/path_expansion.h).
void RunChangeDirDialog();

}  // namespace vk

namespace vk {

class DirTreeList;

// The dialog itself (RunChangeDirDialog builds and runs it).
class ChangeDirDialog : public tv::Dialog {
 public:
  explicit ChangeDirDialog(std::uint16_t historyId);

  tv::InputLine* NameLine() const { return nameLine_; }
  DirTreeList* Tree() const { return tree_; }

  void HandleEvent(tv::Event& event) override;
  // "O~K~" is let through only for a directory that can be entered; it then
  // becomes settings.currentDir.
  bool Valid(std::uint16_t command) override;

 private:
  void ShowTree(const std::string& directory);
  // The name line shows directory as the screen can; named_ keeps its real
  // name for an "O~K~" on the line as shown.
  void ShowName(const std::string& directory);

  tv::InputLine* nameLine_ = nullptr;
  DirTreeList* tree_ = nullptr;
  std::string named_;
};

}  // namespace vk
