#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "inputs/message_box.h"
#include "settings/console/programmer_settings.h"
#include "tv/commands.h"
#include "types/console/program_state.h"
#include "types/type_list.h"

namespace vk::fuzz {
namespace {

std::string& ScratchDir() {
  static std::string dir;
  return dir;
}

}  // namespace

void SetUpConsoleState(int bankCount) {
  if (ScratchDir().empty()) {
    char pattern[] = "/tmp/vk-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0) std::abort();
    ScratchDir() = std::string(pattern) + "/";
    // The directory goes with the process, so that fuzz runs leave nothing in /tmp.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    SetMessageBoxHandler([](const std::string&, std::uint16_t) { return tv::cmNo; });
  }
  ResetProgramState(bankCount);
  settings.currentDir = ScratchDir();
}

std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::string path = ScratchDir() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

std::vector<std::string> SplitLines(const std::uint8_t* data, std::size_t size) {
  // One line from the start keeps front() and back() valid for callers; "a\n" gives "a" and "".
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  return lines;
}

}  // namespace vk::fuzz
