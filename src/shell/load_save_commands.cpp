#include "shell/load_save_commands.h"

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/file_name.h"
#include "dialogs/file_open_dialog.h"
#include "dialogs/save_dialog.h"
#include "inputs/message_box.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "shell/data_file_commands.h"
#include "tv/commands.h"
#include "tv/program.h"

namespace vk {

bool LoadCurrentFile() {
  const bool loaded = settings.galMode ? LoadJedecFile() : LoadDataFile();
  // The buffer or fuse-map view lies on the desktop under any dialog.
  if (tv::Program* program = tv::Program::Current()) program->Redraw();
  return loaded;
}

void RunLoadCommand() {
  std::string name;
  std::int32_t start = settings.fileStart;
  if (!RunFileOpenDialog(settings.galMode ? "*.JED" : "*.*",
                         platform::Cp437("Daten laden ") + platform::ShownName(settings.currentDir), name, start)) {
    return;
  }
  const std::string previous = settings.fileName;
  settings.fileName = name;
  if (!settings.galMode) settings.fileStart = start;
  // The line "Datei:" keeps naming the file the buffer holds.
  if (!LoadCurrentFile()) settings.fileName = previous;
}

void RunSaveCommand() {
  tv::Program* program = tv::Program::Current();
  SaveRecord record;
  record.start = settings.fileStart;
  record.end = settings.fileEnd;
  // The line shows the name as the screen can; left as shown, it is the same file.
  record.SetName(platform::ShownName(settings.fileName));
  auto* built = new SaveDialog;
  built->SetData(&record);
  std::unique_ptr<tv::View> dialog(program->ValidView(built));
  if (!dialog) return;
  if (program->ExecView(dialog.get()) == tv::cmCancel) return;
  dialog->GetData(&record);
  settings.fileName = platform::NameShownAs(record.Name(), {settings.fileName}).value_or(record.Name());
  settings.fileStart = record.start;
  settings.fileEnd = record.end;
  // Refused before the file system is asked, so that a missing directory is
  // not taken for a drive that is not ready.
  switch (CheckSaveName(settings.fileName)) {
    case SaveNameFault::BadName: MessageBox(platform::Cp437("Ungüliger Dateiname."), {}, mfError | mfOKButton); return;
    case SaveNameFault::NoDirectory: MessageBox("Verzeichnis nicht vorhanden!", {}, mfError | mfOKButton); return;
    case SaveNameFault::None: break;
  }
  SaveDataRange();
}

}  // namespace vk
