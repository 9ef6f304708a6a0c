// The buffer view's full redraw (all 23 rows, 256 bytes read), and the
// checksum and the fill over the whole 768 KB buffer.
#include <benchmark/benchmark.h>

#include "buffer/data_buffer.h"
#include "settings/console/programmer_settings.h"
#include "shell/buffer_range.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/program.h"
#include "types/type_list.h"
#include "views/buffer_view.h"

namespace {

void BM_BufferViewRedraw(benchmark::State& state) {
  vk::InitProgrammerSettings(vk::AllocateDataBuffer(12));
  vk::InitTypeList();
  vk::settings.fileName = "ROM.BIN";
  vk::BufferPosition position;
  vk::tv::HeadlessDriver driver;
  vk::tv::Program app(driver);
  app.Init();
  auto* view = new vk::BufferView(vk::tv::Rect(0, 0, 80, 23), position);
  app.GetDesktop()->Insert(view);
  for (auto _ : state) {
    view->DrawView();
    benchmark::DoNotOptimize(driver.Screen().Char(10, 4));
  }
}
BENCHMARK(BM_BufferViewRedraw)->Unit(benchmark::kMicrosecond);

void BM_ChecksumWholeBuffer(benchmark::State& state) {
  const std::int32_t end = vk::AllocateDataBuffer(12);
  for (auto _ : state) benchmark::DoNotOptimize(vk::RangeChecksum(0, end));
}
BENCHMARK(BM_ChecksumWholeBuffer)->Unit(benchmark::kMillisecond);

void BM_FillWholeBuffer(benchmark::State& state) {
  const std::int32_t end = vk::AllocateDataBuffer(12);
  const std::vector<std::uint8_t> pattern{0xAA, 0xBB, 0xCC};
  for (auto _ : state) {
    vk::FillRange(0, end, pattern);
    benchmark::DoNotOptimize(vk::ReadBufferByte(0x1234));
  }
}
BENCHMARK(BM_FillWholeBuffer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
