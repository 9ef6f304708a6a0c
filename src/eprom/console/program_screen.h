#pragma once
// The console's terminal under a running operation: a change of its size
// has the program's screen shown again (the driver takes the new size when
// it shows the screen). Both operation dialogs' reports offer it.
#include "card/operation_report.h"

namespace vk {

class ProgramScreen final : public ScreenHook {
 public:
  void ShowScreen() override;
};

}  // namespace vk
