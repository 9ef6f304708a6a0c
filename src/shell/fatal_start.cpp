#include "shell/fatal_start.h"

#include <cstdio>
#include <cstdlib>

#include "card/card_ports.h"
#include "platform/locale_text.h"
#include "platform/terminal_text.h"
#include "settings/console/programmer_settings.h"

namespace vk {
namespace {

std::function<void()>& Shutdown() {
  static std::function<void()> shutdown;
  return shutdown;
}

}  // namespace

void SetFatalShutdown(std::function<void()> shutdown) { Shutdown() = std::move(shutdown); }

void FatalStart(const std::string& message) {
  if (Shutdown()) {
    auto shutdown = std::move(Shutdown());
    Shutdown() = nullptr;
    shutdown();
  }
  // Before the set-up the card's ports are not known, and nothing has been sent.
  if (settings.cardReady) ResetCard();
  // In the terminal's own character set: not UTF-8 unless its locale is. The
  // message may carry a path or name from the environment or the command line.
  std::string line = platform::LocaleText(platform::TerminalTextCp437(message)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace vk
