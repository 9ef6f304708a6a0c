#include "sim/virtual_card.h"

#include "sim/virtual_card_model.h"

namespace vk::sim {

std::unique_ptr<platform::PortBus> OpenVirtualCard(const std::string& configPath, std::string& error) {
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
