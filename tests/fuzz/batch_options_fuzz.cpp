// The batch program's command line (one argument a line): every list either
// parses or is refused with a message.
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/batch_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  vk::batch::ParsedCommandLine parsed = vk::batch::ParseCommandLine(args);
  if (!parsed.ok && !parsed.help && parsed.message.empty()) std::abort();
  vk::batch::ParseNumber(args.front());
  vk::batch::FormatOfName(args.back());
  return 0;
}
