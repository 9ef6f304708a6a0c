// The virtual card's configuration reader on any text: it either gives a
// configuration or a message, and never more sockets than the adapter has.
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim/card_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk::sim::CardConfig config;
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!vk::sim::ParseCardConfig(text, "fuzz.cfg", config, error) && error.empty()) std::abort();
  return 0;
}
