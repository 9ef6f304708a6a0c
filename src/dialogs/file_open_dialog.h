#pragma once
// The file open dialog of the load command: lists a directory through a
// wildcard, lets the operator pick or type a file name and, outside GAL mode,
// asks for the buffer address to load at ("Speicher" "Start"). It refuses a
// name that names no existing file, or a file that does not fit into the data
// buffer from that address on; a wildcard or a directory typed or chosen
// relists instead of closing.
//
// Entry for the load command:
//
//   std::string name;
//   std::int32_t start = settings.fileStart;
//   if (RunFileOpenDialog(settings.galMode ? "*.JED" : "*.*",
//                         Cp437("Daten laden ") + settings.currentDir, name, start)) {
//     settings.fileName = name;                      // full path, "/" separated
//     if (!settings.galMode) settings.fileStart = start;
//     ...
//   }
//
// It lists settings.currentDir (never the process's working directory, which
// it leaves alone), reads settings.galMode and settings.bufferEnd, and
// changes no setting itself.
#include <cstdint>
#include <string>

#include "tv/dialog.h"

namespace vk {

// Commands private to the dialog.
constexpr std::uint16_t cmOpenFile = 800;          // "O~K~" and Enter
constexpr std::uint16_t cmFileEntryFocused = 806;  // broadcast: infoPtr = the focused DirEntry

// Runs the dialog modally on the desktop, the name line captioned "Name" with
// history 0. fileStart goes into "Start" before the run (outside GAL mode).
// True when the operator accepted a file: fileName is then its full path and
// fileStart the load address taken from "Start" (left as it was in GAL mode).
// False after "Abbruch" or Esc (both arguments left as they were).
bool RunFileOpenDialog(const std::string& wildCard, const std::string& title, std::string& fileName,
                       std::int32_t& fileStart);

}  // namespace vk

namespace vk {

class FileInfoPane;
class FileList;
class FileNameLine;
class HexInputLine;

// The dialog itself (RunFileOpenDialog builds and runs it). It ends with
// cmCancel, or with cmOpenFile ("O~K~", Enter) or cmOK (a double click in the
// list), both meaning "load", once the composed name names a file that
// exists and, outside GAL mode, fits into the buffer from "Start" on.
class FileOpenDialog : public tv::Dialog {
 public:
  FileOpenDialog(const std::string& wildCard, const std::string& title, const std::string& caption,
                 std::uint16_t historyId);

  // The full name of the file chosen (see ComposeFileName in dialogs/file_name.h).
  std::string ComposedName() const;
  // "Start" (nullptr in GAL mode).
  HexInputLine* StartInput() const { return startInput_; }
  const std::string& Directory() const { return directory_; }
  const std::string& WildCard() const { return wildCard_; }
  FileNameLine* NameLine() const { return nameLine_; }
  FileList* List() const { return list_; }

  void HandleEvent(tv::Event& event) override;
  bool Valid(std::uint16_t command) override;

 private:
  void ReadDirectory();
  bool CheckChoice();

  std::string wildCard_;
  std::string directory_;
  FileNameLine* nameLine_ = nullptr;
  FileList* list_ = nullptr;
  FileInfoPane* info_ = nullptr;
  HexInputLine* startInput_ = nullptr;
};

}  // namespace vk
