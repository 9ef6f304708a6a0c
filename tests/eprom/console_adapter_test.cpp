// The console keeps the detected adapter as its flags, type file and name;
// whatever an earlier detection left does not survive the next one.
#include "eprom/console/console_adapter.h"

#include <gtest/gtest.h>

#include "settings/console/programmer_settings.h"

namespace vk {
namespace {

TEST(ConsoleAdapter, TheDetectedKindReplacesWhatTheConsoleKeptAndReadsBackAsItself) {
  for (const AdapterKind kind : {AdapterKind::Gang, AdapterKind::Wide16, AdapterKind::Gal, AdapterKind::Standard}) {
    settings.gangAdapter = settings.wideAdapter = settings.galMode = true;
    settings.typeFileNo = 9;
    settings.adapterName = "old";
    TakeAdapter(kind);
    EXPECT_EQ(settings.gangAdapter, kind == AdapterKind::Gang);
    EXPECT_EQ(settings.wideAdapter, kind == AdapterKind::Wide16);
    EXPECT_EQ(settings.galMode, kind == AdapterKind::Gal);
    EXPECT_EQ(settings.typeFileNo, TypeFileOfAdapter(kind));
    EXPECT_EQ(settings.adapterName, AdapterName(kind));
    EXPECT_EQ(ConsoleAdapter(), kind);
  }
}

}  // namespace
}  // namespace vk
