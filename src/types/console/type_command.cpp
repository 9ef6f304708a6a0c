#include "types/console/type_command.h"

#include <memory>

#include "tv/desktop.h"
#include "tv/program.h"
#include "types/console/save_type_list.h"
#include "types/console/type_select_dialog.h"
#include "types/type_files.h"
#include "types/type_list.h"
#include "types/console/console_types.h"
#include "types/type_select.h"

namespace vk {

void RunTypeCommand() {
  tv::Program* app = tv::Program::Current();
  if (app == nullptr) return;
  auto* built = new TypeSelectDialog;
  std::unique_ptr<TypeSelectDialog> dialog(static_cast<TypeSelectDialog*>(app->ValidView(built)));
  if (!dialog) return;
  if (app->ExecView(dialog.get()) != tv::cmCancel) {
    // An empty list has no record to make current; SelectType refuses it, as it
    // refuses a record whose kind is not in this family's list.
    if (SelectType(dialog->List()->FocusedPosition(), true) && app->GetDesktop() != nullptr)
      app->GetDesktop()->DrawView();
  }
  dialog.reset();
  if (typeList.modified) SaveTypeList();
}

}  // namespace vk
