#include "shell/console_application.h"

#include "card/adapter_detection.h"
#include "dialogs/change_dir_dialog.h"
#include "eprom/console/console_adapter.h"
#include "eprom/console/eprom_operation_dialog.h"
#include "eprom/console/start_commands.h"
#include "gal/console/gal_operation_dialog.h"
#include "platform/exit_guard.h"
#include "platform/path_expansion.h"
#include "settings/console/programmer_settings.h"
#include "shell/about_box.h"
#include "shell/address_dialog.h"
#include "shell/checksum_dialog.h"
#include "shell/fill_dialog.h"
#include "shell/load_save_commands.h"
#include "shell/main_menu.h"
#include "shell/memory_view.h"
#include "shell/program_commands.h"
#include "shell/simulation_marker.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/screen_buffer.h"
#include "types/console/console_types.h"
#include "types/console/type_command.h"
#include "views/buffer_view.h"
#include "views/fuse_map_view.h"

namespace vk {
namespace {

constexpr int kRows = tv::ScreenBuffer::kHeight;
// The status line ends where the memory view begins; the editor's five keys
// fill it to its last column, which stays blank as the gap between the two.
constexpr int kStatusWidth = MemoryView::kLeft;

// Idle enables or disables these as one set.
const tv::CommandSet kChipCommands{cmVerify, cmRead, cmBlankTest, cmProgram};

}  // namespace

ConsoleApplication::ConsoleApplication(tv::Driver& driver, bool simulated) : tv::Program(driver) {
  // Called from this constructor because virtual calls made while the base class is being
  // constructed would not reach the overrides here, such as InitMenuBar.
  Init();
  Insert(new tv::StatusLine(tv::Rect(0, kRows - 1, kStatusWidth, kRows), MainStatusItems()));
  // The pointer is kept because DetectAdapter redraws this view and ReplaceStatusLine uses it as
  // its insertion point.
  memoryView_ = new MemoryView(tv::Rect(MemoryView::kLeft, kRows - 1, tv::ScreenBuffer::kWidth, kRows));
  Insert(memoryView_);
  if (simulated) {
    int right = tv::ScreenBuffer::kWidth;
    Insert(new SimulationMarker(tv::Rect(right - SimulationMarker::kWidth, 0, right, 1)));
  }
}

tv::MenuBar* ConsoleApplication::InitMenuBar(const tv::Rect& bounds) {
  // Takes only the top row of bounds, however high they are.
  return new tv::MenuBar(tv::Rect(bounds.a.x, bounds.a.y, bounds.b.x, bounds.a.y + 1), MainMenu());
}

void ConsoleApplication::Idle() {
  // Before the framework's idle work, which redraws the menu bar when the
  // enabled commands changed.
  if (settings.currentTypeIndex != 0)
    EnableCommands(kChipCommands);
  else
    DisableCommands(kChipCommands);
  tv::Program::Idle();
  // Again at every idle moment: a quit that reaches a modal dialog ends only
  // the dialog.
  if (platform::ExitRequestSignal() != 0) PutEvent(tv::Event::Command(tv::cmQuit));
}

void ConsoleApplication::HandleEvent(tv::Event& event) {
  tv::Program::HandleEvent(event);
  // Cleared only when Dispatch knew the command; an unknown one stays in the event.
  if (event.what == tv::evCommand && Dispatch(event.message.command)) ClearEvent(event);
}

bool ConsoleApplication::Dispatch(std::uint16_t command) {
  switch (command) {
    case cmLoad: RunLoadCommand(); return true;
    case cmSave: RunSaveCommand(); return true;
    case cmChangeDir:
      RunChangeDirDialog();
      settings.currentDir = platform::WithTrailingSlash(settings.currentDir);
      return true;
    case cmType: RunTypeCommand(); return true;
    case cmVerify: RunChipOperation(cmStartVerify); return true;
    case cmRead: RunChipOperation(cmStartRead); return true;
    case cmProgram: RunChipOperation(cmStartProgram); return true;
    // The blank test is an EPROM operation also in GAL mode, where its Start refuses.
    case cmBlankTest: RunEpromOperationDialog(cmStartBlankTest); return true;
    case cmAddress: RunAddressDialog(); return true;
    case cmChecksum: RunChecksumDialog(); return true;
    case cmFill: RunFillDialog(); return true;
    case cmEditor: EnterEditorMode(); return true;
    case cmEditorQuit: LeaveEditorMode(); return true;
    case cmAdapter:
      DetectAdapter();
      LeaveEditorMode();
      return true;
    case cmHexAscii:
      bufferPosition_.hexMode = !bufferPosition_.hexMode;
      if (bufferView_ != nullptr) bufferView_->EntryModeChanged();
      return true;
    case cmAbout: RunAboutBox(); return true;
    default: return false;
  }
}

void ConsoleApplication::RunChipOperation(std::uint16_t startCommand) {
  if (settings.galMode)
    RunGalOperationDialog(startCommand);
  else
    RunEpromOperationDialog(startCommand);
}

// Takes the member pointer by reference and nulls it, since DetectAdapter's tests for an existing
// view depend on that. The view leaves the desktop before it is deleted, so the desktop never
// holds a dangling view.
template <class V>
void ConsoleApplication::DropView(V*& view) {
  if (view == nullptr) return;
  GetDesktop()->Remove(view);
  delete view;
  view = nullptr;
}

void ConsoleApplication::DetectAdapter() {
  TakeAdapter(ReadAdapter());
  tv::Desktop* desktop = GetDesktop();
  if (settings.galMode) {
    DropView(bufferView_);
    if (fuseView_ == nullptr) {
      // The buffer view opens on its cursor's page when it comes back.
      bufferPosition_.top = 0;
      fuseView_ = new FuseMapView(tv::Rect(0, 1, desktop->Size().x, desktop->Size().y - 1));
      fuseView_->options |= tv::ofSelectable;
      desktop->Insert(fuseView_);
    }
  } else {
    DropView(fuseView_);
    if (bufferView_ == nullptr) {
      bufferView_ = new BufferView(tv::Rect(0, 0, desktop->Size().x, desktop->Size().y), bufferPosition_);
      bufferView_->options |= tv::ofSelectable;
      desktop->Insert(bufferView_);
    }
  }
  LoadTypeList();
  memoryView_->DrawView();
  // A new family's list leaves no type current: the view's type line says so.
  if (tv::View* view = DataView()) view->DrawView();
}

// Null until a detection has created the view, which is why callers test the result.
tv::View* ConsoleApplication::DataView() const {
  if (settings.galMode) return fuseView_;
  return bufferView_;
}

void ConsoleApplication::ReplaceStatusLine(std::vector<tv::StatusItem> items) {
  if (tv::StatusLine* old = GetStatusLine()) {
    // Taken out of the group before the delete, so that the group keeps no pointer to it.
    Remove(old);
    delete old;
  }
  InsertBefore(new tv::StatusLine(tv::Rect(0, kRows - 1, kStatusWidth, kRows), std::move(items)), memoryView_);
}

void ConsoleApplication::EnterEditorMode() {
  ReplaceStatusLine(EditorStatusItems(settings.galMode));
  settings.editorActive = true;
  if (tv::View* view = DataView()) view->ShowCursor();
}

void ConsoleApplication::LeaveEditorMode() {
  // The adapter command calls this without knowing the mode; outside editor mode the main status
  // line is already there.
  if (!settings.editorActive) return;
  ReplaceStatusLine(MainStatusItems());
  settings.editorActive = false;
  if (tv::View* view = DataView()) view->HideCursor();
}

}  // namespace vk
