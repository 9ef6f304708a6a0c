#include "types/console/type_editor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "inputs/dec_input_line.h"
#include "inputs/fix_input_line.h"
#include "settings/console/programmer_settings.h"
#include "tv/button.h"
#include "tv/program.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"

namespace vk {

namespace {

// What "~N~eu" starts from when there is no type to copy: no texts, and the
// intelligent algorithm's 1 ms pulses, at most 25, factor 3, at 12.5 V and 6 V.
ChipType NewTypeDefaults() {
  ChipType record;
  // Held in tenths of a millisecond, so 10 is the 1 ms pulse.
  record.SetWord(ChipType::kProgTimeOffset, 10);
  record.SetWord(ChipType::kMaxProgCyclesOffset, 25);
  record.SetWord(ChipType::kOverprogFactorOffset, 3);
  // The index of the radio button: 0 is 5V, 1 is 6V.
  record.SetWord(ChipType::kVccProgOffset, 1);
  return record;
}

}  // namespace

tv::Dialog* NewTypeEditor() {
  auto* d = new tv::Dialog(tv::Rect(11, 2, 69, 20), "Epromtyp editieren");
  d->Add<tv::StaticText>(tv::Rect(3, 2, 14, 3), "Bezeichnung");
  // The data controls are added in the record's field order, because SetData and GetData hand the
  // bytes out by position. A control moved or put in between would shift every field behind it.
  auto* name = d->Add<tv::InputLine>(tv::Rect(3, 3, 15, 4), ChipType::kNameMax);
  d->Add<tv::StaticText>(tv::Rect(19, 2, 30, 3), "Hersteller");
  d->Add<tv::InputLine>(tv::Rect(19, 3, 31, 4), ChipType::kMakerMax);
  d->Add<tv::StaticText>(tv::Rect(35, 2, 50, 3), "Beschreibung");
  d->Add<tv::InputLine>(tv::Rect(35, 3, 51, 4), ChipType::kDescriptionMax);
  d->Add<tv::StaticText>(tv::Rect(3, 5, 20, 6), "Prog.- Zeit (ms)");
  d->Add<FixInputLine>(tv::Rect(3, 6, 13, 7), 5, 10, 0, 100);
  d->Add<tv::StaticText>(tv::Rect(3, 8, 20, 9), "Max.Prog.- Zykl.");
  d->Add<DecInputLine>(tv::Rect(3, 9, 9, 10), 4, 0, 100);
  d->Add<tv::StaticText>(tv::Rect(3, 11, 20, 12), "Nach Prog.- Fakt.");
  d->Add<DecInputLine>(tv::Rect(3, 12, 9, 13), 4, 0, 100);
  d->Add<tv::StaticText>(tv::Rect(25, 5, 32, 6), "VPP");
  d->Add<tv::RadioButtons>(tv::Rect(25, 6, 36, 9), std::vector<std::string>{"12.5V", "  21V", "  25V"});
  d->Add<tv::StaticText>(tv::Rect(25, 10, 33, 11), "VCC-Prog");
  d->Add<tv::RadioButtons>(tv::Rect(25, 11, 36, 13), std::vector<std::string>{"5V", "6V"});
  d->Add<tv::StaticText>(tv::Rect(40, 5, 51, 6), "Typ");
  std::vector<std::string> kinds(KindList(settings.typeFileNo).begin(), KindList(settings.typeFileNo).end());
  // Eleven columns as a rule, wider where a kind's name would be cut ("GAL16V8A"
  // would read "GAL16V" like its neighbour).
  std::size_t longest = 0;
  for (const std::string& kind : kinds) longest = std::max(longest, kind.size());
  // "GAL16V8A" has 8 characters and gets 13 columns; "27010" would need 10, so 11 stands.
  int width = std::max(11, static_cast<int>(longest) + 5);
  // An unknown type file has no kinds; the group still gets one row.
  int rows = std::max(1, static_cast<int>(kinds.size()));
  d->Add<tv::RadioButtons>(tv::Rect(40, 6, 40 + width, 6 + rows), kinds);
  d->Add<tv::Button>(tv::Rect(2, 15, 13, 17), "~O~k", tv::cmOK, tv::bfDefault);
  d->Add<tv::Button>(tv::Rect(16, 15, 27, 17), "~A~bbruch", tv::cmCancel);
  name->Select();
  return d;
}

void RunTypeEditor(TypeListViewer& list, TypeEditMode mode) {
  if (mode == TypeEditMode::kEdit && typeList.count == 0) return;
  // Nothing is ever written beyond the 400 slots: a full list takes no new type.
  if (mode == TypeEditMode::kInsert && typeList.full()) return;
  tv::Program* app = tv::Program::Current();
  if (app == nullptr) return;
  std::unique_ptr<tv::View> editor(app->ValidView(NewTypeEditor()));
  if (!editor) return;

  int position = list.FocusedPosition();
  ChipType block = typeList.count == 0 ? NewTypeDefaults() : typeList.at(position);
  editor->SetData(block.bytes.data());
  if (app->ExecView(editor.get()) != tv::cmCancel) {
    editor->GetData(block.bytes.data());
    if (mode == TypeEditMode::kEdit) {
      typeList.at(position) = block;
    } else {
      InsertType(typeList.count == 0 ? 1 : position + 1, block, settings.currentTypeIndex);
      list.SetRange(typeList.count);
    }
    typeList.modified = true;
  }
  editor.reset();
  list.DrawView();
}

}  // namespace vk
