#pragma once
// What one batch job found, printed as lines or as one JSON object.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_report.h"
#include "batch/json_text.h"
#include "eprom/chip_image.h"

namespace vk::batch {

// What the chip holds over the range once the job has passed: its locations
// as a binary image holds them (16-bit words low byte first), or a GAL's
// fuses one byte (0 or 1) a fuse.
struct ContentsDigest {
  bool fuses = false;
  std::uint32_t first = 0, last = 0;  // chip addresses or fuse numbers
  std::uint64_t bytes = 0;
  std::uint32_t crc32 = 0;
  std::string sha256;
};

// A GAL chip against the fuse map, fuse by fuse.
struct FuseComparison {
  std::uint32_t differing = 0;
  std::uint32_t readZeroWantedOne = 0;
  std::uint32_t readOneWantedZero = 0;
  std::vector<int> first;  // fuse numbers
};

struct SocketResult {
  int socket = 1;
  bool passed = false;
  std::string message;  // the operation's texts, UTF-8
  std::string detail;
  std::optional<Comparison> comparison;  // --report on a failed EPROM socket
  std::optional<FuseComparison> fuses;   // --report on a failed GAL
  std::optional<Comparison> conflicts;   // blank --can-take
  std::uint32_t toProgram = 0;           // blank --can-take
  // --serial: the chip's number (program: the one it was given, used even
  // when the chip failed; verify, read: the one it holds), or the bytes it
  // holds when they are no number of the format.
  std::optional<std::uint64_t> serial;
  std::string serialBytes;                 // "FF FF FF FF" when unreadable
  std::optional<ContentsDigest> contents;  // --serial: this chip's own, once it passed
};

// The electrical breaks of one rule at one socket of the virtual card: how
// many places, and the first with the access that caused it. Accepted breaks
// (the adapter's own wiring makes them, no chip takes harm) are a finding of
// their own and fail nothing.
struct ElectricalFinding {
  int socket = 1;
  std::string rule;
  std::uint32_t places = 0;
  std::uint32_t location = 0;
  std::string access;  // "out 0x284 0x78"
  bool accepted = false;
};
// Whether a finding is a break the job must answer for (not accepted).
bool AnyReportedBreak(const std::vector<ElectricalFinding>& findings);

ContentsDigest DigestOf(bool fuses, std::uint32_t first, std::uint32_t last, const std::vector<std::uint8_t>& bytes);

struct JobResult {
  std::string command;
  std::string adapter;  // standard, gang, 16bit, gal
  std::string type;
  bool gal = false;
  bool wide = false;  // 16-bit values
  std::uint32_t start = 0, end = 0, bufferStart = 0;
  std::vector<SocketResult> sockets;
  bool report = false;
  std::map<std::uint16_t, std::uint32_t> pulseHistogram;  // programming with --report
  std::string savedFile;
  std::uint64_t leftOut = 0;                  // image bytes outside the range (--allow-size-mismatch)
  std::vector<ElectricalFinding> electrical;  // by socket, then rule
  std::optional<std::uint32_t> reached;       // interrupted: the chip address the operation reached
  bool interrupted = false;
  int exitCode = 0;
  std::chrono::duration<double> duration{};  // the whole job, card set-up included
  std::vector<Phase> phases;
  std::optional<ContentsDigest> contents;
  bool quiet = false;
  std::string typeSummary;  // -v: the type's parameters in one line
  std::string lot, operatorName;
  std::vector<std::uint64_t> serialsTaken;  // program --serial: every number the job took, by socket
};

// "0x01FFF": an address or value as the batch program's texts give it, at
// least digits upper-case hex digits.
std::string HexNumber(std::uint32_t value, int digits = 5);
// "0.840": seconds with three decimals.
std::string SecondsText(std::chrono::duration<double> d);
// passed, failed or interrupted.
std::string ResultWord(const JobResult& result);

// A socket's result as JSON members: socket, passed, message, detail, and
// with --serial serial (null and serialBytes when unreadable) and
// contentsSha256.
JsonObject SocketJson(const SocketResult& socket);
// lot, operator (when given) and serialNumbers (the numbers program took).
void AddProductionJson(JsonObject& o, const JobResult& result);

std::string ResultText(const JobResult& result);
std::string ResultJson(const JobResult& result);
// A job that ended before its result: exit code and message as JSON.
std::string ErrorJson(const std::string& command, int exitCode, const std::string& message);

}  // namespace vk::batch
