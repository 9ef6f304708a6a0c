#pragma once
// A grey window for controls, run modally (Program::ExecView). Esc ends it
// with cmCancel; Enter broadcasts cmDefault, which the default button (or a
// focused button) answers by pressing itself; cmOK, cmCancel, cmYes and cmNo
// end the modal run with that command (after Valid(command) of every control
// agreed); cmQuit abandons it as cmCancel. Other commands of its buttons reach
// the dialog's HandleEvent, where a derived dialog acts on them (call
// Dialog::HandleEvent first).
//
//   auto* d = new Dialog(Rect(19, 8, 61, 14), Cp437("Adresse eingeben"));
//   d->Add<StaticText>(Rect(5, 2, 15, 3), "Adresse");
//   d->Add<Button>(Rect(15, 3, 26, 5), "~O~k", cmOK, bfDefault);
//   auto* line = d->Add<InputLine>(Rect(5, 3, 13, 4), 6);
//   d->SetData(&record);
//   if (app.ExecView(d) != cmCancel) d->GetData(&record);
//   delete d;
//
// Palette: entries 1..32 as listed in palette.h (dialog palette).
#include <string>

#include "tv/window.h"

namespace vk::tv {

class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, const std::string& title);
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;
};

}  // namespace vk::tv
