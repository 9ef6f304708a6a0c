// The console's own start-up work up to the first full screen: the data
// buffer, the settings, the application with menu bar, status line and
// memory view, the card set-up on the virtual card (reset, adapter byte,
// buffer view, type list) and the drawing of all 80 x 25 cells. The terminal
// is the headless driver, so what is timed is the console, not ncurses.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "card/card_ports.h"
#include "settings/console/programmer_settings.h"
#include "shell/card_setup.h"
#include "shell/console_application.h"
#include "sim/virtual_card.h"
#include "tv/headless_driver.h"
#include "types/type_list.h"

namespace {

void BM_StartToFirstScreen(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<vk::platform::PortBus> card = vk::sim::OpenVirtualCard("", error);
    vk::AttachCardBus(card.get());
    vk::InitProgrammerSettings(vk::AllocateDataBuffer(12));
    vk::ClearFuseMap();
    vk::InitTypeList();
    vk::tv::HeadlessDriver driver;
    vk::ConsoleApplication app(driver, true);
    vk::SetUpCard(app);
    app.Redraw();
    benchmark::DoNotOptimize(driver.Screen().Text(24));
    vk::AttachCardBus(nullptr);
  }
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
