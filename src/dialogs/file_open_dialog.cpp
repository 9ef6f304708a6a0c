#include "dialogs/file_open_dialog.h"

#include "dialogs/file_list_views.h"
#include "dialogs/file_name.h"
#include "inputs/hex_input_line.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/directory_search.h"
#include "platform/path_expansion.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/history.h"
#include "tv/keys.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace vk {

FileOpenDialog::FileOpenDialog(const std::string& wildCard, const std::string& title, const std::string& caption,
                               std::uint16_t historyId)
    : tv::Dialog(tv::Rect(15, 1, 64, 20), title),
      wildCard_(wildCard),
      directory_(platform::WithTrailingSlash(settings.currentDir)) {
  options |= tv::ofCentered;
  nameLine_ = Add<FileNameLine>(tv::Rect(3, 3, 31, 4), static_cast<int>(kMaxPathLength), wildCard_);
  nameLine_->SetText(wildCard_);
  const int captionWidth = static_cast<int>(tv::StripHotKey(caption).size());
  Add<tv::Label>(tv::Rect(2, 2, 3 + captionWidth, 3), caption, nameLine_);
  Add<tv::History>(tv::Rect(31, 3, 34, 4), nameLine_, historyId);
  auto* bar = Add<tv::ScrollBar>(tv::Rect(3, 14, 34, 15));
  list_ = Add<FileList>(tv::Rect(3, 6, 34, 14), bar);
  // Wide enough for the whole caption (at 6 columns its last two letters were lost).
  Add<tv::Label>(tv::Rect(2, 5, 10, 6), "~D~ateien", list_);
  // In GAL mode startInput_ stays null, so code that uses it has to test the pointer or galMode
  // first.
  if (!settings.galMode) {
    Add<tv::StaticText>(tv::Rect(36, 6, 44, 7), "Speicher");
    Add<tv::StaticText>(tv::Rect(36, 7, 44, 8), "Start");
    startInput_ = Add<HexInputLine>(tv::Rect(36, 8, 44, 9), 6, 0, settings.bufferEnd);
  }
  Add<tv::Button>(tv::Rect(35, 11, 46, 13), "O~K~", cmOpenFile, tv::bfDefault);
  Add<tv::Button>(tv::Rect(35, 14, 46, 16), "Abbruch", tv::cmCancel);
  info_ = Add<FileInfoPane>(tv::Rect(1, 16, 48, 18), directory_, wildCard_);
  nameLine_->Select();
  // Comes last because it uses list_ and info_, which must both exist by then.
  ReadDirectory();
}

void FileOpenDialog::ReadDirectory() {
  FileListing listing = ReadFileList(directory_, wildCard_);
  // The entries that were read go into the list even when there were too many; the warning follows
  // once they are in place.
  list_->NewList(std::move(listing.entries));
  info_->DrawView();
  if (listing.tooMany) MessageBox(platform::Cp437("Zu viele Dateien."), {}, mfWarning | mfOKButton);
}

std::string FileOpenDialog::ComposedName() const {
  // A negative focus turns into a huge index in the cast, which WithListedName ignores like any
  // other index past the end.
  const std::string typed =
      WithListedName(nameLine_->Text(), directory_, list_->Entries(), static_cast<std::size_t>(list_->Focused()));
  return ComposeFileName(typed, directory_, wildCard_);
}

void FileOpenDialog::HandleEvent(tv::Event& event) {
  tv::Dialog::HandleEvent(event);
  // The base class has already had the event, so a command it consumed does not arrive here.
  // Outside a modal run there is nothing to end and the event is left alone.
  if (event.what == tv::evCommand && event.message.command == cmOpenFile && (state & tv::sfModal)) {
    EndModal(cmOpenFile);
    ClearEvent(event);
  }
}

bool FileOpenDialog::Valid(std::uint16_t command) {
  // These commands skip the name check: cancelling must work with an unusable name, and the other
  // two do not mean that a file was chosen.
  if (command == tv::cmCancel || command == tv::cmValid || command == tv::cmReleasedFocus)
    return tv::Dialog::Valid(command);
  return tv::Dialog::Valid(command) && CheckChoice();
}

// The name is checked only when the dialog is to close with it; a wildcard or
// a directory lists again and keeps the dialog open.
bool FileOpenDialog::CheckChoice() {
  const std::string name = ComposedName();
  // Returns false itself, so that a failed check can show its message and leave CheckChoice in one
  // statement.
  auto refuse = [](const char* message) {
    MessageBox(platform::Cp437(message), {}, mfError | mfOKButton);
    return false;
  };
  auto badDirectory = [&] {
    refuse("Ungültiges Laufwerk oder Verzeichnis.");
    nameLine_->Focus();
    return false;
  };
  if (name.size() > kMaxPathLength) return refuse("Ungüliger Dateiname.");
  // Has to come before the file checks, because IsValidFileName does not refuse "?" and "*" and a
  // pattern would be looked up as a file.
  if (HasWildcard(name)) {
    const platform::PathParts parts = platform::SplitPath(name);
    if (!IsValidDirectory(parts.dir)) return badDirectory();
    directory_ = parts.dir;
    wildCard_ = parts.name + parts.ext;
    list_->Focus();
    ReadDirectory();
    return false;
  }
  if (platform::IsDirectory(name)) {
    if (!IsValidDirectory(name)) return badDirectory();
    // The slash is needed because ComposeFileName joins directory and name without adding one. The
    // wildcard stays as it was.
    directory_ = platform::WithTrailingSlash(name);
    list_->Focus();
    ReadDirectory();
    return false;
  }
  if (!IsValidFileName(name)) return refuse("Ungüliger Dateiname.");
  const auto file = platform::FindOrdinaryFile(name);
  if (!file) return refuse("Datei nicht vorhanden!");
  if (settings.galMode) return true;
  std::int32_t start = 0;
  startInput_->GetData(&start);
  // bufferEnd is the last usable address, hence the + 1: with bufferEnd 0x1FFF and start 0x1000
  // there is room for 0x1000 bytes, so 4096 fit and 4097 are refused. The 64-bit type keeps the
  // sum from overflowing.
  const std::int64_t room = static_cast<std::int64_t>(settings.bufferEnd) + 1 - start;
  if (room < static_cast<std::int64_t>(file->size)) return refuse("Speicherplatz zu klein!");
  return true;
}

bool RunFileOpenDialog(const std::string& wildCard, const std::string& title, std::string& fileName,
                       std::int32_t& fileStart) {
  tv::Program* app = tv::Program::Current();
  if (app == nullptr) return false;
  auto* dialog = static_cast<FileOpenDialog*>(app->ValidView(new FileOpenDialog(wildCard, title, "Name", 0)));
  if (dialog == nullptr) return false;
  if (dialog->StartInput() != nullptr) dialog->StartInput()->SetData(&fileStart);
  // Any end other than cmCancel counts as accepted, so cmOpenFile and cmOK need no separate
  // handling.
  const bool accepted = app->ExecView(dialog) != tv::cmCancel;
  if (accepted) {
    // Name and address are read from the dialog's fields, so this must happen before the delete.
    fileName = dialog->ComposedName();
    if (dialog->StartInput() != nullptr) dialog->StartInput()->GetData(&fileStart);
  }
  delete dialog;
  return accepted;
}

}  // namespace vk
