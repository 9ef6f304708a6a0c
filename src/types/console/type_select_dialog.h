#pragma once
// "Epromtyp wählen": the type list with its scroll bar and the buttons
// "~L~öschen", "~N~eu", "~E~dit", "~O~k" and "~A~bbruch". Deleting, adding
// and editing change the TypeList at once and set its `modified` flag; "~O~k"
// and "~A~bbruch" end the modal run (the type command acts on the outcome).
#include "tv/dialog.h"
#include "types/console/type_list_viewer.h"

namespace vk {

class TypeSelectDialog : public tv::Dialog {
 public:
  // Built over the list as it stands, the current type focused; clears `modified`.
  TypeSelectDialog();
  TypeListViewer* List() const { return list_; }

  void HandleEvent(tv::Event& event) override;

 private:
  void DeleteFocusedType();

  TypeListViewer* list_;
};

}  // namespace vk
