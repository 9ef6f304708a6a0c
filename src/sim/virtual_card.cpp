#include "sim/virtual_card.h"

#include <filesystem>

namespace vk::sim {

namespace {

// The console may change its working directory later: the file is read
// again, and its relative places resolved, from where it was at start-up.
std::string AbsoluteConfigPath(const std::string& givenPath) {
  std::error_code ignored;
  return givenPath.empty() ? "" : std::filesystem::absolute(givenPath, ignored).lexically_normal().string();
}

}  // namespace

std::unique_ptr<VirtualCard> OpenVirtualCard(const std::string& givenPath, std::string& error) {
  const std::string configPath = AbsoluteConfigPath(givenPath);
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

std::string VirtualCardLockPath(const std::string& givenPath) {
  const std::string configPath = AbsoluteConfigPath(givenPath);
  CardConfig config;
  std::string text, error;
  if (configPath.empty() || !LoadCardConfig(configPath, config, text, error) || config.stateDir.empty()) return "";
  std::error_code ignored;
  std::filesystem::create_directories(config.stateDir, ignored);
  return (std::filesystem::path(config.stateDir) / (config.name + ".lock")).string();
}

}  // namespace vk::sim
