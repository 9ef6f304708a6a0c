/*
 * Checks how OpenCardBackend turns a backend name, a simulator configuration and a trace path into
 * a CardBackend. Active() is the object callers talk to: the bus itself, or the trace around it
 * when a path was given. Refusals return false and leave a message in error, and several tests
 * also require that bus stays null.
 */
#include "card/card_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/hardware_ports.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

TEST(OpenCardBackend, NoneIsAnEmptySlotWithoutTrace) {
  CardBackend backend;
  std::string error;
  ASSERT_TRUE(OpenCardBackend("none", "", "", backend, error)) << error;
  EXPECT_FALSE(backend.simulated);
  EXPECT_EQ(backend.trace, nullptr);
  EXPECT_EQ(&backend.Active(), backend.bus.get());
  EXPECT_EQ(backend.Active().In(0x287), 0xFF);
}

TEST(OpenCardBackend, SimIsTheVirtualCardAndTheDefault) {
  // An empty name selects the simulator just as "sim" does.
  for (const char* name : {"sim", ""}) {
    CardBackend backend;
    std::string error;
    ASSERT_TRUE(OpenCardBackend(name, "", "", backend, error)) << name << ": " << error;
    EXPECT_TRUE(backend.simulated) << name;
    ASSERT_NE(backend.bus, nullptr);
    EXPECT_EQ(&backend.Active(), backend.bus.get());
  }
}

TEST(OpenCardBackend, AMalformedSimConfigurationIsAnError) {
  test::TempDir dir;
  const std::string config = dir.Write("card.conf", "this is no card\n");
  CardBackend backend;
  std::string error;
  EXPECT_FALSE(OpenCardBackend("sim", config, "", backend, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(backend.bus, nullptr);
}

TEST(OpenCardBackend, AnUnknownNameListsTheAllowedOnes) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"Sim", "Sim"},
      {"ports", "ports"},
      {"dev/port", "dev/port"},
      {std::string(60, 'x'), std::string(40, 'x') + "..."},  // a long name is cut in the message
  };
  // Names match exactly, including case: "Sim" is refused although "sim" is valid.
  for (const Case& c : cases) {
    CardBackend backend;
    std::string error;
    EXPECT_FALSE(OpenCardBackend(c.name, "", "", backend, error)) << c.name;
    EXPECT_EQ(error, "VELDRASKONIT_CARD=\"" + c.shown + "\" ist unbekannt; erlaubt sind sim, port, devport und none.");
    EXPECT_EQ(backend.bus, nullptr);
  }
}

TEST(OpenCardBackend, HardwareBackendsWithoutAccessFailWithTheirMessage) {
  struct Case {
    const char* name;
    bool available;
    std::string platformError;
  };
  std::string ioError;
  std::string devError;
  // Whether port access is granted depends on the machine and the user, so the test first asks the
  // platform directly and keeps its error text for comparison.
  const bool ioOk = platform::OpenIoPortBus(ioError) != nullptr;
  const bool devOk = platform::OpenDevPortBus(platform::kDevPortPath, devError) != nullptr;
  for (const Case& c : {Case{"port", ioOk, ioError}, Case{"devport", devOk, devError}}) {
    if (c.available) continue;  // real hardware access: nothing to refuse
    CardBackend backend;
    std::string error;
    EXPECT_FALSE(OpenCardBackend(c.name, "", "", backend, error)) << c.name;
    // The platform's text must come through unchanged, with nothing added by OpenCardBackend.
    EXPECT_EQ(error, c.platformError) << c.name;
    EXPECT_FALSE(error.empty());
  }
}

TEST(OpenCardBackend, ATraceWrapsTheBackendAndWritesThrough) {
  test::TempDir dir;
  const std::string path = dir / "trace.txt";
  CardBackend backend;
  std::string error;
  ASSERT_TRUE(OpenCardBackend("none", "", path, backend, error)) << error;
  ASSERT_NE(backend.trace, nullptr);
  // With a trace path Active() is the wrapper, so each access is logged and still reaches the bus.
  EXPECT_EQ(&backend.Active(), backend.trace.get());
  backend.Active().Out(0x284, 0xC0);
  EXPECT_EQ(backend.Active().In(0x287), 0xFF);
  backend.Active().NoteWait(10);
  // The file is read while the backend is still open, so each line must be written out at once and
  // not held until closing. The 0xFF in the second line is the empty slot's answer passing back
  // through the trace.
  EXPECT_EQ(dir.Read("trace.txt"), "out 0x284 0xC0\nin 0x287 0xFF\nwait 10\n");
}

TEST(OpenCardBackend, ATraceFileThatCannotBeOpenedIsAnError) {
  test::TempDir dir;
  // The parent directories do not exist, and opening a trace does not create them.
  const std::string path = dir / "no/such/dir/trace.txt";
  CardBackend backend;
  std::string error;
  EXPECT_FALSE(OpenCardBackend("none", "", path, backend, error));
  EXPECT_EQ(error,
            platform::Cp437("Die Protokolldatei \"" + path + "\" (VELDRASKONIT_TRACE) lässt sich nicht öffnen."));
  // The "none" bus needs no hardware, yet a failed trace makes the whole opening fail and leaves
  // no bus behind.
  EXPECT_EQ(backend.bus, nullptr);
}

}  // namespace
}  // namespace vk
