#include "types/console/type_select_dialog.h"

#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/scroll_bar.h"
#include "types/console/type_commands.h"
#include "types/console/type_editor.h"
#include "types/type_list.h"

namespace vk {

TypeSelectDialog::TypeSelectDialog() : tv::Dialog(tv::Rect(9, 3, 71, 21), platform::Cp437("Epromtyp wählen")) {
  auto* bar = Add<tv::ScrollBar>(tv::Rect(57, 2, 58, 14));
  list_ = Add<TypeListViewer>(tv::Rect(2, 2, 57, 14), bar);
  Add<tv::Button>(tv::Rect(1, 15, 11, 17), platform::Cp437("~L~öschen"), cmTypeDelete);
  Add<tv::Button>(tv::Rect(12, 15, 23, 17), "~N~eu", cmTypeNew);
  Add<tv::Button>(tv::Rect(24, 15, 35, 17), "~E~dit", cmTypeEdit);
  Add<tv::Button>(tv::Rect(36, 15, 47, 17), "~O~k", tv::cmOK, tv::bfDefault);
  Add<tv::Button>(tv::Rect(48, 15, 59, 17), "~A~bbruch", tv::cmCancel);
  // The range has to be known before an item can be focused; position 5 is item 4.
  list_->SetRange(typeList.count);
  // A current position beyond the list leaves the first line focused.
  if (settings.currentTypeIndex > 0 && settings.currentTypeIndex <= typeList.count)
    list_->FocusItem(settings.currentTypeIndex - 1);
  list_->Select();
  // From here on the flag reports only changes made through this dialog, which decides whether the
  // type command saves.
  typeList.modified = false;
}

void TypeSelectDialog::HandleEvent(tv::Event& event) {
  tv::Dialog::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmTypeEdit:
      RunTypeEditor(*list_, TypeEditMode::kEdit);
      ClearEvent(event);
      break;
    case cmTypeNew:
      RunTypeEditor(*list_, TypeEditMode::kInsert);
      ClearEvent(event);
      break;
    case cmTypeDelete:
      DeleteFocusedType();
      ClearEvent(event);
      break;
    default: break;
  }
}

void TypeSelectDialog::DeleteFocusedType() {
  if (typeList.count == 0) return;
  int position = list_->FocusedPosition();
  // The name goes in as it is, with no parameters to fill: a "%" in it stays a "%".
  std::string question =
      platform::Cp437("Daten von ") + typeList.at(position).name() + platform::Cp437(" wirklich löschen?");
  if (MessageBox(question, {}, mfWarning | mfYesButton | mfNoButton) != tv::cmYes) return;
  DeleteType(position, settings.currentTypeIndex);
  list_->SetRange(typeList.count);
  list_->DrawView();
  typeList.modified = true;
}

}  // namespace vk
