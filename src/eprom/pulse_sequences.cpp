/*
 * Holds the port writes that frame a programming pulse as tables, one row for each algorithm, and
 * plays them. A step is a port, a fixed value and a rule for what is mixed in from the
 * PulseContext, so one table serves every address and socket choice. The passes look up a row
 * once, keep the context up to date and call EmitSteps for each list; the pulse width is waited
 * between the on and off lists, not in the tables.
 */
#include "eprom/pulse_sequences.h"

namespace vk {

namespace {

using P = PulseStep::Port;
using A = PulseStep::Add;

constexpr PulseStep C(std::uint8_t value) { return {P::Control, A::Nothing, value}; }
// The suffix tells what is added to the value: U the high address bits, B the controlBase, UB
// both.
constexpr PulseStep CU(std::uint8_t value) { return {P::Control, A::High, value}; }
constexpr PulseStep CB(std::uint8_t value) { return {P::Control, A::Base, value}; }
constexpr PulseStep CUB(std::uint8_t value) { return {P::Control, A::HighAndBase, value}; }
constexpr PulseStep S(std::uint8_t value) { return {P::Sockets, A::Nothing, value}; }
// The 0 is a filler here and in the two address-high steps below: EmitSteps replaces it with a
// value from the context.
constexpr PulseStep SSelected() { return {P::Sockets, A::Selected, 0}; }
constexpr PulseStep HPulse() { return {P::AddressHigh, A::PulseLine, 0}; }
constexpr PulseStep HRest() { return {P::AddressHigh, A::RestLine, 0}; }

// Takes the count from the arguments, so it cannot disagree with the steps written; L() makes an
// empty list that sends nothing.
template <typename... Steps>
constexpr StepList L(Steps... steps) {
  return StepList{{steps...}, static_cast<std::uint8_t>(sizeof...(steps))};
}

// Each row has the lists before, on, off and after. The order inside a list matters, as each step
// is a port write of its own. In rows 5 and 6 the pulse starts by sending the same value without
// controlBase: with highBits 1 and a controlBase of 4, 0x5D drops to 0x59.
const std::array<PulseSequence, 6> kStandard = {{
    // 1: 2716, chip enable goes high for the pulse
    {L(C(0x48)), L(C(0x48), C(0x58), C(0xD8)), L(C(0x58), C(0x48), C(0x08)), L(C(0x08))},
    // 2: 2764, 27128, bit 6 of the address-high byte goes low
    {L(C(0x48)), L(C(0x48), C(0x58), HPulse()), L(HRest(), C(0x48), C(0x08)), L(C(0x08))},
    // 3: 27256, chip enable goes low
    {L(C(0xC8)), L(C(0xC8), C(0xD8), C(0x58)), L(C(0xD8), C(0xC8), C(0x88)), L(C(0x88))},
    // 4: 2732, 27512, chip enable goes low
    {L(), L(C(0x80), C(0x98), C(0x18)), L(C(0x98), C(0x80), C(0x00)), L(C(0x80))},
    // 5: 27010, 27020, the controlBase bit drops
    {L(CB(0x48)), L(CUB(0x48), CUB(0x58), CU(0x58)), L(CUB(0x58), CUB(0x48), CUB(0x08)), L(CUB(0x08))},
    // 6: 271024, the controlBase bit drops
    {L(CUB(0x48)), L(CUB(0x48), CUB(0x78), CU(0x78)), L(CUB(0x78), CUB(0x48), CUB(0x08)), L(CUB(0x48))},
}};

// On the gang adapter the socket enables frame the pulse.
const std::array<PulseSequence, 5> kGang = {{
    {L(S(0x00), C(0x60)), L(C(0x60), S(0x00), C(0x68), C(0x78), SSelected()),
     L(S(0x00), C(0x78), C(0x68), C(0x60), S(0xFF), C(0x20)), L(S(0xFF), C(0x60))},
    {L(C(0x68)), L(C(0x68), C(0x78), SSelected(), HPulse()), L(HRest(), S(0xFF), C(0x68), C(0x28)), L(S(0xFF))},
    {L(C(0x68)), L(C(0x68), C(0x78), SSelected()), L(S(0xFF), C(0x78), C(0x68), C(0x60), C(0x20)), L(S(0xFF), C(0x60))},
    {L(), L(C(0x28), C(0x38), SSelected()), L(S(0xFF), C(0x28), C(0x20)), L(S(0xFF), C(0x60))},
    {L(), L(CUB(0x68), CUB(0x78), SSelected(), CU(0x78)), L(CUB(0x78), S(0xFF), CUB(0x68), CUB(0x28), CUB(0x20)),
     L(S(0xFF), C(0x60))},
}};

}  // namespace

// No range check: algorithm must be 1 .. 6, which EpromTypeDrivable ensures before a programming
// run starts.
const PulseSequence& StandardPulseSequence(int algorithm) { return kStandard[algorithm - 1]; }

// Only 1 .. 5 exist here; EpromTypeDrivable refuses 6 while the gang adapter is set.
const PulseSequence& GangPulseSequence(int algorithm) { return kGang[algorithm - 1]; }

// Sends the steps in list order without any wait between them; sums are cut to 8 bits.
void EmitSteps(const PassPorts& ports, const StepList& list, const PulseContext& context) {
  for (std::uint8_t i = 0; i < list.count; ++i) {
    const PulseStep& step = list.steps[i];
    std::uint8_t value = step.value;
    switch (step.add) {
      case A::Nothing: break;
      case A::High: value = static_cast<std::uint8_t>(value + context.highBits); break;
      case A::Base: value = static_cast<std::uint8_t>(value + context.controlBase); break;
      case A::HighAndBase: value = static_cast<std::uint8_t>(value + context.highBits + context.controlBase); break;
      // The pulse line sets bit 7 and leaves addressHighSet out, the rest line puts it back:
      // addressHigh 0x23 goes out as 0xA3 during the pulse and as 0x23 | addressHighSet
      // afterwards.
      case A::PulseLine: value = static_cast<std::uint8_t>(context.addressHigh | 0x80); break;
      case A::RestLine: value = static_cast<std::uint8_t>(context.addressHigh | context.addressHighSet); break;
      case A::Selected: value = context.selected; break;
    }
    switch (step.port) {
      case P::Control: ports.Out(4, value); break;
      case P::AddressHigh: ports.Out(3, value); break;
      case P::Sockets: ports.Out(6, value); break;
    }
  }
}

}  // namespace vk
