#include "eprom/console/program_screen.h"

#include "tv/program.h"

namespace vk {

void ProgramScreen::ShowScreen() {
  if (tv::Program* program = tv::Program::Current()) program->Flush();
}

}  // namespace vk
