#include "shell/console_main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "card/card_backend.h"
#include "card/card_ports.h"
#include "eprom/console/virtual_card_notices.h"
#include "platform/cp437.h"
#include "platform/exit_guard.h"
#include "platform/locale_text.h"
#include "platform/path_expansion.h"
#include "platform/program_version.h"
#include "settings/console/programmer_settings.h"
#include "shell/card_setup.h"
#include "shell/command_line.h"
#include "shell/console_application.h"
#include "shell/console_usage.h"
#include "shell/fatal_start.h"
#include "shell/load_save_commands.h"
#include "tv/terminal_driver.h"
#include "types/console/console_types.h"
#include "types/console/program_state.h"
#include "types/type_list.h"
#include "views/buffer_view.h"
#include "views/fuse_map_view.h"

namespace vk {
namespace {

constexpr int kBankCount = 12;

// A variable that is set but empty counts as unset, so an empty VELDRASKONIT_CARD still selects
// sim.
std::string Environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

int ConsoleMain(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (AsksForHelp(args)) {
    const std::string usage = platform::LocaleText(platform::Cp437(ConsoleUsage()));
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  if (AsksForVersion(args)) {
    std::printf("veldraskonit %s\n", platform::kProgramVersion);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  platform::InstallExitGuard();

  // The hardware backends take the port access and drop root before any file
  // (the terminal's database included) is opened.
  CardBackend backend;
  std::string error;
  if (!OpenCardBackend(Environment("VELDRASKONIT_CARD", "sim"), Environment("VELDRASKONIT_SIM", ""),
                       Environment("VELDRASKONIT_TRACE", ""), backend, error,
                       CardBaseOfCommandLine(args, settings.ioBase)))
    FatalStart(error);
  AttachCardBus(&backend.Active());
  WatchCardDiagnostics(backend.diagnostics.get());
  platform::SetCardSafeAction(&ResetCardFromSignal);

  if (ResetProgramState(kBankCount) < 0) FatalStart(platform::Cp437("Zu wenig Speicherplatz!"));
  settings.currentDir = platform::CurrentDirectory();

  std::unique_ptr<tv::TerminalDriver> driver = tv::TerminalDriver::Open(error);
  if (!driver) FatalStart(error);
  platform::SetTerminalRestoreAction(&tv::TerminalDriver::EmergencyRestore);
  auto app = std::make_unique<ConsoleApplication>(*driver, backend.simulated);
  SetFatalShutdown([&] {
    app.reset();
    driver.reset();
  });

  OfferInterruptedProgrammings(backend.diagnostics.get());

  CommandLineActions actions;
  actions.setUpCard = [&] { SetUpCard(*app); };
  actions.selectType = [](const std::string& name) { return SelectTypeByName(name); };
  actions.readFile = [] { return LoadCurrentFile(); };
  // In GAL mode the fuse-map view stands in the buffer view's place; a type
  // chosen by T must show on its type line too.
  actions.redrawView = [&] {
    if (app->GetBufferView() != nullptr) app->GetBufferView()->DrawView();
    if (app->GetFuseView() != nullptr) app->GetFuseView()->DrawView();
  };
  if (auto fatal = ProcessCommandLine(args, actions)) FatalStart(*fatal);
  SetUpCard(*app);

  app->Run();

  ResetCard();
  SetFatalShutdown(nullptr);
  app.reset();
  driver.reset();
  AttachCardBus(nullptr);
  WatchCardDiagnostics(nullptr);
  if (int sig = platform::ExitRequestSignal()) platform::EndBySignal(sig);
  return 0;
}

}  // namespace vk
