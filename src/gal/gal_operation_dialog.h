#pragma once
// The dialog of the GAL chip commands: "~S~tart" runs read, verify or program
// on the GAL in the socket and shows the outcome in the status view; the
// dialog stays open until "~A~bbruch", Esc or its close box.
#include <cstdint>

#include "gal/gal_status_view.h"
#include "tv/dialog.h"

namespace vk {

class GalOperationDialog : public tv::Dialog {
 public:
  // startCommand: cmStartRead, cmStartVerify or cmStartProgram; it names the
  // dialog and is the command of its "~S~tart" button.
  explicit GalOperationDialog(std::uint16_t startCommand);

  void HandleEvent(tv::Event& event) override;

  std::uint16_t startCommand;
  GalStatusView* statusView;
};

// Builds the dialog for startCommand, lets the program check it, runs it
// modally on the desktop and disposes of it.
void RunGalOperationDialog(std::uint16_t startCommand);

}  // namespace vk
