// Reading a 64 KB Intel HEX image (4096 records of 16 bytes, about 180 KB of
// text) into the data buffer, and the same bytes as S-records (S1, as the
// batch program loads them), in-process. Whole processes beside whole
// processes, each started directly (no shell) and waited for: srec_cat
// converting each file to a binary image (when it is installed), and the
// batch program verifying a virtual 27C512 that holds the image against the
// file (instant speed: loading the file, reading and comparing 64 KB). And
// the reader's peak memory on a 32 MB Intel HEX file of one-byte records.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "files/intel_hex_image.h"
#include "files/srecord_image.h"
#include "settings/console/programmer_settings.h"

namespace {

// Generates the same 64 KB of pseudo-random bytes as Intel HEX and as S-record text and times
// loading each into the data buffer, with srec_cat runs beside them. Each benchmark first
// constructs a HexFile, which writes both images to disk and sets up the buffer and settings. The
// loaders then open, parse and copy in every iteration, so file access counts in their time.
std::string HexImage(std::mt19937& random) {
  std::string text;
  char line[64];
  for (unsigned address = 0; address < 0x10000; address += 16) {
    // The sum starts with the length byte and both address bytes; the record type 00 adds nothing.
    // For address 0x1230 it starts at 0x10 + 0x12 + 0x30 = 0x52.
    unsigned sum = 16 + (address >> 8) + (address & 0xFF);
    int n = std::snprintf(line, sizeof line, ":10%04X00", address);
    for (int k = 0; k < 16; ++k) {
      const unsigned byte = random() & 0xFF;
      sum += byte;
      n += std::snprintf(line + n, sizeof line - n, "%02X", byte);
    }
    // Two's complement, so that all bytes of the record add up to 0 modulo 256: a sum of 0x52
    // gives 0xAE. The outer mask turns 0x100 into 00 when the low byte of the sum is 0.
    std::snprintf(line + n, sizeof line - n, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    text += line;
  }
  return text + ":00000001FF\r\n";
}

std::string SRecordImage(std::mt19937& random) {
  // The header's sum is 06 + 00 + 00 + 48 + 44 + 52 = E4 hex, and its complement is the closing
  // 1B.
  std::string text = "S00600004844521B\r\n";
  char line[64];
  for (unsigned address = 0; address < 0x10000; address += 16) {
    // 19 is the record's count byte (hex 13): 2 address bytes, 16 data bytes and the checksum
    // itself.
    unsigned sum = 19 + (address >> 8) + (address & 0xFF);
    int n = std::snprintf(line, sizeof line, "S113%04X", address);
    for (int k = 0; k < 16; ++k) {
      const unsigned byte = random() & 0xFF;
      sum += byte;
      n += std::snprintf(line + n, sizeof line - n, "%02X", byte);
    }
    // S-records take the ones' complement, not the two's complement of Intel HEX: a sum of 0x55
    // gives AA.
    std::snprintf(line + n, sizeof line - n, "%02X\r\n", ~sum & 0xFF);
    text += line;
  }
  return text + "S9030000FC\r\n";
}

// The image in a directory of its own, removed afterwards.
struct HexFile {
  HexFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable storage, and
    // pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern + "/";
    path = dir + "image.hex";
    srecPath = dir + "image.s19";
    std::mt19937 random(1);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(path, std::ios::binary) << HexImage(random);
    // Seeding again restarts the sequence; both builders draw one number per data byte in address
    // order, so the two images carry identical bytes.
    random.seed(1);
    std::ofstream(srecPath, std::ios::binary) << SRecordImage(random);
    vk::InitProgrammerSettings(vk::AllocateDataBuffer(12));
  }
  // Takes the image.bin written by srec_cat along with the two images.
  ~HexFile() { std::filesystem::remove_all(dir); }
  std::string dir;
  std::string path;
  std::string srecPath;
};

// The rules the front ends read by: the console's lines of 255 characters,
// where the last record wins; the batch program's over the whole buffer.
vk::RecordRules Rules(bool console) {
  const auto bufferEnd = static_cast<std::uint32_t>(vk::settings.bufferEnd);
  return console ? vk::ConsoleRecordRules(bufferEnd) : vk::RecordRules{bufferEnd};
}

extern "C" char** environ;

// Starts the program with its arguments and waits for it; true when it exited 0.
bool RunProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HaveSrecCat() { return RunProcess({"sh", "-c", "command -v srec_cat >/dev/null 2>&1"}); }

const std::string kBatch = VK_BINARY_DIR "/veldraskonit-batch";

// srec_cat, one whole process a run.
void SrecCatToBinary(benchmark::State& state, bool hex) {
  if (!HaveSrecCat()) {
    state.SkipWithError("srec_cat not installed");
    return;
  }
  HexFile file;
  const std::string output = file.dir + "image.bin";
  for (auto _ : state)
    if (!RunProcess(
            {"srec_cat", hex ? file.path : file.srecPath, hex ? "-intel" : "-motorola", "-o", output, "-binary"}))
      state.SkipWithError("srec_cat failed");
}

// The batch program, one whole process a run, on a virtual card that holds the image.
void BatchVerify(benchmark::State& state, bool hex) {
  HexFile file;
  const std::string config = file.dir + "card.conf";
  std::ofstream(config) << "speed = instant\nstate = state\nadapter = standard\nsocket1 = 27C512\n";
  const std::string image = hex ? file.path : file.srecPath;
  const std::vector<std::string> job = {kBatch, "--type", "27C512", "--sim", config, "--file", image, "-q"};
  std::vector<std::string> program = job, verify = job;
  program.insert(program.begin() + 1, "program");
  verify.insert(verify.begin() + 1, "verify");
  if (!RunProcess(program)) {
    state.SkipWithError("the image could not be programmed");
    return;
  }
  for (auto _ : state)
    if (!RunProcess(verify)) state.SkipWithError("the verify failed");
}

void BM_ReadHexFile64K(benchmark::State& state) {
  HexFile file;
  for (auto _ : state) {
    vk::TextFileReader text;
    if (!text.Open(file.path, vk::IntelHexImageLimits())) state.SkipWithError("the image cannot be opened");
    const vk::ImageRead read = vk::ReadIntelHexImage(text, Rules(true));
    if (read.faulty) state.SkipWithError("the image read as faulty");
    read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  }
  state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(BM_ReadHexFile64K)->Unit(benchmark::kMicrosecond);

void BM_LoadSRecordImage64K(benchmark::State& state) {
  HexFile file;
  for (auto _ : state) {
    vk::TextFileReader text;
    if (!text.Open(file.srecPath, vk::SRecordImageLimits())) state.SkipWithError("the image cannot be opened");
    const vk::ImageRead read = vk::ReadSRecordImage(text, Rules(false));
    if (read.faulty) state.SkipWithError("the S-record image read as faulty");
    read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  }
  state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(BM_LoadSRecordImage64K)->Unit(benchmark::kMicrosecond);

// One whole process a run, for the HEX file (hex:1) and the S-records (hex:0).
void WholeProcessRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("hex")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void BM_SrecCatToBinary64K(benchmark::State& state) { SrecCatToBinary(state, state.range(0) != 0); }
BENCHMARK(BM_SrecCatToBinary64K)->Apply(WholeProcessRuns);

void BM_BatchVerifyProcess64K(benchmark::State& state) { BatchVerify(state, state.range(0) != 0); }
BENCHMARK(BM_BatchVerifyProcess64K)->Apply(WholeProcessRuns);

// 32 MB of one-byte records, each at every other address of the 768 KB buffer
// (an extended linear address record before each 64 KB), over and over: the
// placed runs cannot merge, and a reader that kept each record's bytes apart
// would grow with the file. The file is written piece by piece, so that its
// text is never in memory.
std::string WriteScatteredOneByteRecords(const std::string& dir) {
  const std::string path = dir + "scattered.hex";
  std::ofstream out(path, std::ios::binary);
  char line[32];
  std::uint64_t written = 0;
  for (std::uint32_t n = 0; written < (32u << 20) - 32; ++n) {
    const std::uint32_t address = (n * 2) % (12 * 0x10000);
    if (address % 0x10000 == 0) {
      const unsigned upper = address >> 16;
      written += static_cast<std::uint64_t>(
          std::snprintf(line, sizeof line, ":02000004%04X%02X\r\n", upper, (0x100 - ((6 + upper) & 0xFF)) & 0xFF));
      out << line;
    }
    const unsigned value = n & 0xFF, low = address & 0xFFFF;
    const unsigned sum = 1 + (low >> 8) + (low & 0xFF) + value;
    written += static_cast<std::uint64_t>(
        std::snprintf(line, sizeof line, ":01%04X00%02X%02X\r\n", low, value, (0x100 - (sum & 0xFF)) & 0xFF));
    out << line;
  }
  out << ":00000001FF\r\n";
  return path;
}

long PeakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The peak memory the read adds: the growth of the process's high-water mark,
// against the bound of twice the file's size plus the data buffer. One run:
// a high-water mark grows only once.
void BM_PeakMemoryOf32MBOneByteRecords(benchmark::State& state) {
  HexFile file;
  const std::string path = WriteScatteredOneByteRecords(file.dir);
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(path));
  const long before = PeakResidentKb();
  for (auto _ : state) {
    vk::TextFileReader text;
    if (!text.Open(path, vk::IntelHexImageLimits())) state.SkipWithError("the file cannot be opened");
    const vk::ImageRead read = vk::ReadIntelHexImage(text, Rules(true));
    if (read.faulty) state.SkipWithError("the file read as faulty");
    read.data.ForEachRun(std::bind_front(vk::PutBufferBytes, std::ref(vk::dataBuffer)));
  }
  const double added = static_cast<double>(PeakResidentKb() - before) * 1024;
  const double bound = 2 * fileBytes + 12.0 * 0x10000;
  state.counters["file_MB"] = fileBytes / (1 << 20);
  state.counters["peak_added_MB"] = added / (1 << 20);
  state.counters["bound_MB"] = bound / (1 << 20);
  state.counters["within_bound"] = added < bound ? 1 : 0;
}
BENCHMARK(BM_PeakMemoryOf32MBOneByteRecords)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
