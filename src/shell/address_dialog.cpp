#include "shell/address_dialog.h"

#include "inputs/hex_input_line.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "views/buffer_view.h"

namespace vk {

void RunAddressDialog() {
  tv::Program* program = tv::Program::Current();
  auto* dialog = new tv::Dialog(tv::Rect(19, 8, 61, 14), platform::Cp437("Adresse eingeben"));
  dialog->Add<tv::StaticText>(tv::Rect(5, 2, 15, 3), "Adresse");
  dialog->Add<tv::Button>(tv::Rect(15, 3, 26, 5), "~O~k", tv::cmOK, tv::bfDefault);
  dialog->Add<tv::Button>(tv::Rect(28, 3, 39, 5), "~A~bbruch", tv::cmCancel);
  dialog->Add<HexInputLine>(tv::Rect(5, 3, 13, 4), 6, 0, settings.bufferEnd);
  if (program->ValidView(dialog) == nullptr) return;

  BufferView* view = CurrentBufferView();
  std::int32_t address = view != nullptr ? view->Position().cursor : 0;
  dialog->SetData(&address);
  if (program->ExecView(dialog) != tv::cmCancel && view != nullptr) {
    dialog->GetData(&address);
    view->Position().cursor = address;
    view->Position().top = address & ~0xFF;
    view->DrawView();
  }
  delete dialog;
}

}  // namespace vk
