/*
 * Builds a small dialog with two text rows and one button, runs it modally and frees it
 * afterwards.
 */
#include "shell/about_box.h"

#include <string>

#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace vk {
namespace {

// One row high and one column wider than its text.
void AddText(tv::Dialog& box, int x, int y, const std::string& text) {
  box.Add<tv::StaticText>(tv::Rect(x, y, x + static_cast<int>(text.size()) + 1, y + 1), text);
}

}  // namespace

void RunAboutBox() {
  tv::Program* app = tv::Program::Current();
  auto* box = static_cast<tv::Dialog*>(app->ValidView(new tv::Dialog(tv::Rect(15, 4, 65, 18), "")));
  if (box == nullptr) return;
  AddText(*box, 5, 2, "          > VELDRASKONIT <");
  // The 27 blanks move the version to column 32 of the box, as the text itself starts at column 5.
  AddText(*box, 5, 10, std::string(27, ' ') + "V1.3");
  box->Add<tv::Button>(tv::Rect(20, 11, 30, 13), "~O~k", tv::cmOK, tv::bfDefault);
  // Returns once the box has been closed, so it can be deleted next.
  app->ExecView(box);
  delete box;
}

}  // namespace vk
