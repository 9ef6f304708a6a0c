// Every EPROM operation of every shipped chip type on every adapter it is
// offered for, run against the virtual card with the electrical checks on:
// blank test, program, verify and read, with all sockets of the adapter
// holding the chip (on the gang adapter some of them left out of the job).
// The protocol as built must keep every rule, except the breaks listed below,
// which are exactly the ones it makes and which the card marks accepted.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "card/card_diagnostics.h"
#include "eprom/console/virtual_card_notices.h"
#include "eprom/eprom_operations.h"
#include "sim/chip_kind.h"
#include "virtual_card_fixture.h"

namespace vk {
namespace {

// One line of the shipped type table.
struct ShippedType {
  std::string name;
  int kind = 0;  // kind number of the geometry table
  int progTime = 0, maxCycles = 0, factor = 0, vppLevel = 0, vccProg = 0;
  std::string chip;  // the virtual card's chip of that type
};

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<ShippedType> ShippedEpromTypes() {
  static const std::map<std::string, int> kinds = {{"2716", 0},  {"2732", 1},  {"2764", 2},  {"27128", 3}, {"27256", 4},
                                                   {"27512", 5}, {"27010", 6}, {"27020", 7}, {"271024", 8}};
  static const std::map<std::string, std::string> kindChip = {
      {"27256", "27C256"}, {"27512", "27C512"}, {"271024", "27C1024"}};
  std::vector<ShippedType> types;
  std::ifstream in(VK_SOURCE_DIR "/data/types/chip_types.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '|');) f.push_back(Trim(field));
    if (f.size() != 9 || !kinds.count(f[8])) continue;
    ShippedType t;
    t.name = f[0];
    t.kind = kinds.at(f[8]);
    t.progTime = static_cast<int>(std::stod(f[3]) * 10 + 0.5);
    t.maxCycles = std::stoi(f[4]);
    t.factor = std::stoi(f[5]);
    t.vppLevel = f[6] == "25V" ? 2 : f[6] == "21V" ? 1 : 0;
    t.vccProg = f[7] == "6V" ? 1 : 0;
    t.chip = sim::FindChipKind(t.name) ? t.name : kindChip.count(f[8]) ? kindChip.at(f[8]) : f[8];
    types.push_back(t);
  }
  return types;
}

// A shipped type on one adapter it is offered for.
struct MatrixCase {
  ShippedType type;
  test::Adapter adapter;
  std::string name;
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

std::vector<MatrixCase> MatrixCases() {
  std::vector<MatrixCase> cases;
  for (const ShippedType& t : ShippedEpromTypes()) {
    std::string name;
    for (char ch : t.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    if (t.kind == 8) {
      cases.push_back({t, test::Adapter::Wide16, "Wide_" + name});
    } else {
      cases.push_back({t, test::Adapter::Standard, "Standard_" + name});
      cases.push_back({t, test::Adapter::Gang, "Gang_" + name});
    }
  }
  return cases;
}

// A break as the matrix compares it: rule, socket and whether the card marked
// it accepted, not the place.
std::string Key(const sim::Violation& v) {
  return std::string(sim::RuleName(v.rule)) + " socket" + std::to_string(v.socket) + (v.accepted ? " accepted" : "");
}

class ElectricalMatrix : public test::VirtualCardTest, public ::testing::WithParamInterface<MatrixCase> {
 protected:
  // Runs the four operations and gives the breaks by rule and socket.
  std::set<std::string> RunAll() {
    const ShippedType& t = GetParam().type;
    const test::Adapter adapter = GetParam().adapter;
    const bool gang = adapter == test::Adapter::Gang;
    std::string config = gang ? "adapter = gang\n" : adapter == test::Adapter::Wide16 ? "adapter = 16bit\n" : "";
    for (int s = 1; s <= (gang ? 8 : 1); ++s) config += "socket" + std::to_string(s) + " = " + t.chip + "\n";
    Open(config);
    SetAdapter(adapter);
    UseType(t.kind, t.progTime, t.maxCycles, t.factor, t.vppLevel, t.vccProg);
    // Around the middle of the chip: the 27010 and 27020 cross a 64 K boundary.
    const std::uint32_t cells = settings.currentGeometry.lastAddress + 1;
    const std::uint32_t start = cells / 2 - 0x10, end = start + 0x1F;
    SetRange(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end), 0);
    // Within the gang limit of the 21 V and 25 V types: sockets 1, 2 and 5.
    settings.socketMask = gang ? 0x13 : 1;
    for (std::uint32_t i = 0; i < 0x40; ++i) WriteBufferByte(i, i % 5 == 2 ? 0xFF : static_cast<std::uint8_t>(i * 37));

    const auto diagnostics = DiagnosticsOf(*slot.card);
    WatchCardDiagnostics(diagnostics.get());
    for (EpromOperation::Kind kind :
         {EpromOperation::BlankTest, EpromOperation::Program, EpromOperation::Verify, EpromOperation::Read}) {
      const EpromOperationResult r = RunConsoleOperation({kind}, log);
      EXPECT_EQ(r.failedSockets, 0) << "operation " << kind;
    }
    std::set<std::string> found;
    for (const sim::Violation& v : slot.card->electrical().kept()) found.insert(Key(v));
    // The console warns of no break (accepted ones are no news to the operator).
    const ElectricalNews news = TakeNewElectricalBreaks();
    WatchCardDiagnostics(nullptr);
    EXPECT_EQ(news.count, 0u) << sim::RuleName(news.first.rule) << " socket" << news.first.socket;
    return found;
  }
};

// Accepted on the gang adapter with a 2716 (single pulse, 25 V), where the
// adapter makes the program pulse from the enables while the data latch
// drives the lines:
// - setup-hold on every selected socket: the data reach the lines in the
//   write that starts the pulse ("out 0x284 0x78") and leave them in the one
//   that ends it ("out 0x284 0x68"); the card cannot put a wait between the
//   two, the adapter ties them together;
// - setup-hold and pulse-length on the sockets left out of the job: the
//   enables of all eight ("out 0x286 0x00") frame every pulse, so for the
//   one access until the selected sockets' enables follow, every socket sees
//   a pulse of about a microsecond, a forty-thousandth of what a 2716 cell
//   needs (the virtual chips ignore pulses under 50 us for that reason).
std::set<std::string> AcceptedOnTheGangAdapter(int kind) {
  if (kind != 0) return {};
  std::set<std::string> accepted;
  for (int s = 1; s <= 8; ++s) {
    accepted.insert("setup-hold socket" + std::to_string(s) + " accepted");
    if (s != 1 && s != 2 && s != 5) accepted.insert("pulse-length socket" + std::to_string(s) + " accepted");
  }
  return accepted;
}

TEST_P(ElectricalMatrix, EveryOperationKeepsTheRulesOrBreaksOnlyTheAccepted) {
  const MatrixCase& c = GetParam();
  const std::set<std::string> accepted =
      c.adapter == test::Adapter::Gang ? AcceptedOnTheGangAdapter(c.type.kind) : std::set<std::string>{};
  EXPECT_EQ(RunAll(), accepted);
}

INSTANTIATE_TEST_SUITE_P(ShippedTypes, ElectricalMatrix, ::testing::ValuesIn(MatrixCases()),
                         [](const auto& info) { return info.param.name; });

// A type whose pulses lie outside the chip's algorithms is reported where the
// pulses reach the chip, as the virtual card judges them per kind.
using WrongPulseTypes = test::VirtualCardTest;

TEST_F(WrongPulseTypes, AreReportedAsPulseLength) {
  struct Case {
    const char* chip;
    int kind, progTime, maxCycles, factor;
  };
  const Case cases[] = {
      {"27C010", 6, 10, 25, 0},   // 1 ms for the quick-pulse-only part
      {"27C256", 4, 100, 25, 0},  // 10 ms for 0.1 or 1 ms
      {"27C256", 4, 10, 25, 4},   // over-programming of 4 x the pulses
      {"2764", 2, 10, 25, 5},     // over-programming of 5 x the pulses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chip) + " " + std::to_string(c.progTime) + "/" + std::to_string(c.factor));
    Open(std::string("socket1 = ") + c.chip + "\n");
    SetAdapter(test::Adapter::Standard);
    UseType(c.kind, c.progTime, c.maxCycles, c.factor, c.kind == 2 ? 1 : 0, 1);
    SetRange(0, 0x0F, 0);
    for (std::uint32_t i = 0; i < 0x10; ++i) WriteBufferByte(i, static_cast<std::uint8_t>(i * 37));
    RunConsoleOperation({EpromOperation::Program}, log);
    std::set<std::string> found;
    for (const sim::Violation& v : slot.card->electrical().kept()) found.insert(Key(v));
    EXPECT_EQ(found, std::set<std::string>{"pulse-length socket1"});
  }
}

}  // namespace
}  // namespace vk
