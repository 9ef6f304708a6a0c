// Reading a 64 KB Intel HEX image (4096 records of 16 bytes, about 180 KB of
// text) into the data buffer, and the same bytes as S-records (S1, as the
// batch program loads them); for comparison srec_cat converting each file to
// a binary image on this machine (one run each, when it is installed).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "files/hex_file.h"
#include "files/srecord_image.h"
#include "settings/programmer_settings.h"

namespace {

std::string HexImage(std::mt19937& random) {
  std::string text;
  char line[64];
  for (unsigned address = 0; address < 0x10000; address += 16) {
    unsigned sum = 16 + (address >> 8) + (address & 0xFF);
    int n = std::snprintf(line, sizeof line, ":10%04X00", address);
    for (int k = 0; k < 16; ++k) {
      const unsigned byte = random() & 0xFF;
      sum += byte;
      n += std::snprintf(line + n, sizeof line - n, "%02X", byte);
    }
    std::snprintf(line + n, sizeof line - n, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    text += line;
  }
  return text + ":00000001FF\r\n";
}

std::string SRecordImage(std::mt19937& random) {
  std::string text = "S00600004844521B\r\n";
  char line[64];
  for (unsigned address = 0; address < 0x10000; address += 16) {
    unsigned sum = 19 + (address >> 8) + (address & 0xFF);
    int n = std::snprintf(line, sizeof line, "S113%04X", address);
    for (int k = 0; k < 16; ++k) {
      const unsigned byte = random() & 0xFF;
      sum += byte;
      n += std::snprintf(line + n, sizeof line - n, "%02X", byte);
    }
    std::snprintf(line + n, sizeof line - n, "%02X\r\n", ~sum & 0xFF);
    text += line;
  }
  return text + "S9030000FC\r\n";
}

// The image in a directory of its own, removed afterwards.
struct HexFile {
  HexFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern + "/";
    path = dir + "image.hex";
    srecPath = dir + "image.s19";
    std::mt19937 random(1);
    std::ofstream(path, std::ios::binary) << HexImage(random);
    random.seed(1);
    std::ofstream(srecPath, std::ios::binary) << SRecordImage(random);
    vk::InitProgrammerSettings(vk::AllocateDataBuffer(12));
  }
  ~HexFile() { std::filesystem::remove_all(dir); }
  std::string dir;
  std::string path;
  std::string srecPath;
};

void BM_ReadHexFile64K(benchmark::State& state) {
  HexFile file;
  for (auto _ : state) {
    vk::TextFileReader text;
    if (!text.Open(file.path, vk::HexFileLimits())) state.SkipWithError("the image cannot be opened");
    const vk::HexFileRead read = vk::ReadHexFile(text, static_cast<std::uint32_t>(vk::settings.bufferEnd));
    if (read.faulty) state.SkipWithError("the image read as faulty");
    read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  }
  state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(BM_ReadHexFile64K)->Unit(benchmark::kMicrosecond);

void BM_SrecCatToBinary64K(benchmark::State& state) {
  if (std::system("command -v srec_cat >/dev/null 2>&1") != 0) {
    state.SkipWithError("srec_cat not installed");
    return;
  }
  HexFile file;
  const std::string command = "srec_cat " + file.path + " -intel -o " + file.dir + "image.bin -binary";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("srec_cat failed");
  }
}
BENCHMARK(BM_SrecCatToBinary64K)->Iterations(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadSRecordImage64K(benchmark::State& state) {
  HexFile file;
  for (auto _ : state) {
    vk::TextFileReader text;
    if (!text.Open(file.srecPath, vk::SRecordImageLimits())) state.SkipWithError("the image cannot be opened");
    const vk::ImageRead read = vk::ReadSRecordImage(text, static_cast<std::uint32_t>(vk::settings.bufferEnd));
    if (read.faulty) state.SkipWithError("the S-record image read as faulty");
    read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  }
  state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(BM_LoadSRecordImage64K)->Unit(benchmark::kMicrosecond);

void BM_SrecCatSRecordToBinary64K(benchmark::State& state) {
  if (std::system("command -v srec_cat >/dev/null 2>&1") != 0) {
    state.SkipWithError("srec_cat not installed");
    return;
  }
  HexFile file;
  const std::string command = "srec_cat " + file.srecPath + " -motorola -o " + file.dir + "image.bin -binary";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("srec_cat failed");
  }
}
BENCHMARK(BM_SrecCatSRecordToBinary64K)->Iterations(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
