// The batch program's command line (one argument a line): every list either
// parses or is refused with a message.
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "fuzz_support.h"
#include "platform/text_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = vk::fuzz::SplitLines(data, size);
  vk::batch::ParsedCommandLine parsed = vk::batch::ParseCommandLine(args);
  if (!parsed.ok && !parsed.help && parsed.message.empty()) std::abort();
  vk::platform::ParseNumber(args.front());
  vk::batch::FormatOfName(args.back());
  return 0;
}
