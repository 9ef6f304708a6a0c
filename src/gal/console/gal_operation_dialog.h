#pragma once
// The dialog of the GAL chip commands: "~S~tart" runs read, verify or program
// on the GAL in the socket and shows the outcome in the status view; the
// dialog stays open until "~A~bbruch", Esc or its close box.
#include <cstdint>

#include "gal/console/gal_status_view.h"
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

// The GAL mode's answer to the chip commands: cmRead runs it with
// cmStartRead, cmVerify with cmStartVerify, cmProgram with cmStartProgram
// (eprom/console/start_commands.h). Builds the dialog, lets the program check it,
// runs it modally on the desktop of the current program and disposes of it.
// The card is reached through CardBus() at the ports of SetPortAddresses,
// for settings.galKind.
void RunGalOperationDialog(std::uint16_t startCommand);

}  // namespace vk
