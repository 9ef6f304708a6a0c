#include "sim/virtual_card.h"

#include <filesystem>

#include "sim/virtual_card_model.h"

namespace vk::sim {

std::unique_ptr<platform::PortBus> OpenVirtualCard(const std::string& givenPath, std::string& error) {
  // The console may change its working directory later: the file is read
  // again, and its relative places resolved, from where it was at start-up.
  std::error_code ignored;
  const std::string configPath =
      givenPath.empty() ? "" : std::filesystem::absolute(givenPath, ignored).lexically_normal().string();
  CardConfig config = CardConfig::For(AdapterKind::Standard);
  std::string text;
  if (!configPath.empty() && !LoadCardConfig(configPath, config, text, error)) return nullptr;
  auto card = std::make_unique<VirtualCard>(config);
  if (!card->error().empty()) {
    error = card->error();
    return nullptr;
  }
  if (!configPath.empty()) card->WatchConfigFile(configPath, text);
  card->ManageClock();
  return card;
}

}  // namespace vk::sim
