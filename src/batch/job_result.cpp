#include "batch/job_result.h"

#include <cstdio>

#include "batch/json_text.h"
#include "platform/crc32.h"
#include "platform/hex_text.h"
#include "platform/sha256.h"
#include "platform/terminal_text.h"

namespace vk::batch {

std::string HexNumber(std::uint32_t value, int digits) { return "0x" + HexText(value, digits); }

namespace {

// Pads to the chip's data width: 10 is 0x0A on an 8-bit chip and 0x000A on a 16-bit one.
std::string Value(const JobResult& r, std::uint16_t v) { return HexNumber(v, r.wide ? 4 : 2); }

// wantedName labels the second value: "wanted" for a failed comparison, "image" for a blank check
// against a file.
std::string DifferenceLines(const JobResult& r, const std::vector<Difference>& list, const char* wantedName) {
  std::string text;
  for (const Difference& d : list)
    text += "  " + HexNumber(d.chipAddress) + ": chip " + Value(r, d.chip) + ", " + wantedName + " " +
            Value(r, d.wanted) + "\n";
  return text;
}

// JSON has no hex numbers, so address 0x1FFF appears as 8191.
std::string DifferencesJson(const std::vector<Difference>& list) {
  std::vector<std::string> items;
  for (const Difference& d : list)
    items.push_back(
        JsonObject().Number("address", d.chipAddress).Number("chip", d.chip).Number("wanted", d.wanted).Str());
  return JsonArray(items);
}

std::string ContentsText(const ContentsDigest& c) {
  // Holds only the part with the numbers, under 100 characters even with the largest values; the
  // SHA-256 is appended outside it.
  char text[160];
  if (c.fuses)
    std::snprintf(text, sizeof text, "fuses %u-%u (%llu, one byte a fuse): CRC-32 0x%08X, SHA-256 ", c.first, c.last,
                  static_cast<unsigned long long>(c.bytes), c.crc32);
  else
    std::snprintf(text, sizeof text, "chip contents 0x%05X-0x%05X (%llu bytes): CRC-32 0x%08X, SHA-256 ", c.first,
                  c.last, static_cast<unsigned long long>(c.bytes), c.crc32);
  return text + c.sha256 + "\n";
}

// ", serial 1003", or what a chip holds that is no number.
std::string SerialText(const SocketResult& s) {
  if (s.serial) return ", serial " + std::to_string(*s.serial);
  return s.serialBytes.empty() ? "" : ", serial unreadable (" + s.serialBytes + ")";
}

JsonObject ContentsJson(const ContentsDigest& c) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", c.crc32);
  return JsonObject()
      .Text("of", c.fuses ? "fuses" : "locations")
      .Number("first", c.first)
      .Number("last", c.last)
      .Number("bytes", static_cast<std::int64_t>(c.bytes))
      .Text("crc32", crc)
      .Text("sha256", c.sha256);
}

}  // namespace

std::string SecondsText(std::chrono::duration<double> d) {
  // The text carries no unit because the JSON output also inserts it unquoted as a number.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", d.count());
  return text;
}

bool AnyReportedBreak(const std::vector<ElectricalFinding>& findings) {
  for (const ElectricalFinding& f : findings)
    if (!f.accepted) return true;
  return false;
}

std::string ResultWord(const JobResult& r) {
  // Tested first, so an interrupted job is never called passed or failed, whatever its exit code.
  if (r.interrupted) return "interrupted";
  return r.exitCode == 0 ? "passed" : "failed";
}

// Both checksums run over the same bytes; first and last are only recorded, so the caller must
// pass the bytes that belong to them.
ContentsDigest DigestOf(bool fuses, std::uint32_t first, std::uint32_t last, const std::vector<std::uint8_t>& bytes) {
  return {fuses, first, last, bytes.size(), platform::Crc32(bytes), platform::Sha256Hex(bytes)};
}

std::string ResultText(const JobResult& r) {
  std::string text;
  if (!r.typeSummary.empty()) text += "type " + r.typeSummary + "\n";
  if (!r.lot.empty()) text += "lot: " + r.lot + "\n";
  if (!r.operatorName.empty()) text += "operator: " + r.operatorName + "\n";
  for (const SocketResult& s : r.sockets) {
    // Quiet: a passing socket says nothing.
    if (r.quiet && s.passed && (!s.conflicts || s.conflicts->differing == 0)) continue;
    text += "socket " + std::to_string(s.socket) + ": ";
    if (s.passed) {
      text += "passed" + SerialText(s) + "\n";
    } else {
      text += "failed: " + s.message;
      if (!s.detail.empty()) text += " (" + s.detail + ")";
      // A number a failed chip was given is never handed out again.
      text += (s.serial && r.command == "program" ? "; serial " + std::to_string(*s.serial) + " stays used"
                                                  : SerialText(s)) +
              "\n";
    }
    if (s.comparison) {
      const Comparison& c = *s.comparison;
      // A blank test wants every bit 1: the bits that read 0 are programmed,
      // not stuck.
      if (r.command == "blank")
        text += "  " + std::to_string(c.differing) + " location" + (c.differing == 1 ? "" : "s") +
                " not erased, programmed bits: " + Value(r, c.stuckAt0) + "\n";
      else
        text += "  " + std::to_string(c.differing) + " differing location" + (c.differing == 1 ? "" : "s") +
                ", bits stuck at 0: " + Value(r, c.stuckAt0) + ", bits stuck at 1: " + Value(r, c.stuckAt1) + "\n";
      text += DifferenceLines(r, c.first, "wanted");
    }
    if (s.fuses) {
      const FuseComparison& f = *s.fuses;
      text += "  " + std::to_string(f.differing) + " differing fuses: " + std::to_string(f.readZeroWantedOne) +
              " read 0 where 1 is wanted, " + std::to_string(f.readOneWantedZero) + " read 1 where 0 is wanted\n";
      if (!f.first.empty()) {
        text += "  first fuses:";
        for (int fuse : f.first) text += " " + std::to_string(fuse);
        text += "\n";
      }
    }
    if (s.conflicts) {
      const Comparison& c = *s.conflicts;
      if (c.differing == 0) {
        text += "socket " + std::to_string(s.socket) + ": can take the image (" + std::to_string(s.toProgram) +
                " location" + (s.toProgram == 1 ? "" : "s") + " to program)\n";
      } else {
        text += "socket " + std::to_string(s.socket) + ": cannot take the image: " + std::to_string(c.differing) +
                " conflicting location" + (c.differing == 1 ? "" : "s") +
                " (bits that would need erasing: " + Value(r, c.stuckAt0) + ")\n";
        text += DifferenceLines(r, c.first, "image");
      }
    }
  }
  if (r.report && r.command == "program" && !r.gal) {
    text += "pulses per location:";
    if (r.pulseHistogram.empty()) text += " none (nothing to program)";
    for (const auto& [pulses, count] : r.pulseHistogram)
      text += " " + std::to_string(pulses) + "x" + std::to_string(count);
    text += "\n";
  }
  for (const ElectricalFinding& f : r.electrical)
    text +=
        "socket " + std::to_string(f.socket) + ": electrical rule " + f.rule + " broken at " + HexNumber(f.location) +
        " by " + f.access +
        (f.places > 1 ? " and at " + std::to_string(f.places - 1) + " more place" + (f.places == 2 ? "" : "s") : "") +
        (f.accepted ? " (accepted)" : "") + "\n";
  if (r.leftOut > 0)
    text += "left out: " + std::to_string(r.leftOut) + " byte" + (r.leftOut == 1 ? "" : "s") +
            " of the image outside the range\n";
  if (!r.savedFile.empty() && !r.quiet) text += "written: " + platform::TerminalText(r.savedFile) + "\n";
  if (r.interrupted) text += "interrupted" + (r.reached ? " at " + HexNumber(*r.reached) : std::string()) + "\n";
  // Numbers an interrupted job took before any chip had its result: used up.
  if (r.interrupted && r.sockets.empty() && !r.serialsTaken.empty()) {
    text += "serial numbers used up:";
    for (const std::uint64_t n : r.serialsTaken) text += " " + std::to_string(n);
    text += "\n";
  }
  if (r.quiet) return text;
  if (r.contents) text += ContentsText(*r.contents);
  for (const SocketResult& s : r.sockets)
    if (s.contents && !r.contents) text += "socket " + std::to_string(s.socket) + ": " + ContentsText(*s.contents);
  if (!r.typeSummary.empty())
    for (const Phase& p : r.phases) text += "phase " + p.operation + ": " + SecondsText(p.duration) + " s\n";
  return text + "duration: " + SecondsText(r.duration) + " s\n";
}

void AddProductionJson(JsonObject& o, const JobResult& r) {
  if (!r.lot.empty()) o.Text("lot", r.lot);
  if (!r.operatorName.empty()) o.Text("operator", r.operatorName);
  if (r.serialsTaken.empty()) return;
  std::vector<std::string> numbers;
  for (const std::uint64_t n : r.serialsTaken) numbers.push_back(std::to_string(n));
  o.Add("serialNumbers", JsonArray(numbers));
}

JsonObject SocketJson(const SocketResult& s) {
  JsonObject j;
  j.Number("socket", s.socket).Bool("passed", s.passed).Text("message", s.message).Text("detail", s.detail);
  if (s.serial) j.Number("serial", static_cast<std::int64_t>(*s.serial));
  if (!s.serialBytes.empty()) j.Add("serial", "null").Text("serialBytes", s.serialBytes);
  if (s.contents) j.Text("contentsSha256", s.contents->sha256);
  return j;
}

std::string ResultJson(const JobResult& r) {
  JsonObject o;
  o.Text("command", r.command).Text("adapter", r.adapter).Text("type", r.type);
  if (!r.gal) o.Number("start", r.start).Number("end", r.end).Number("bufferStart", r.bufferStart);
  o.Text("result", ResultWord(r)).Number("exitCode", r.exitCode);
  if (r.interrupted && r.reached) o.Number("interruptedAt", *r.reached);
  AddProductionJson(o, r);
  std::vector<std::string> sockets;
  for (const SocketResult& s : r.sockets) {
    JsonObject j = SocketJson(s);
    if (s.contents) j.Add("contents", ContentsJson(*s.contents).Str());
    if (s.comparison) {
      const Comparison& c = *s.comparison;
      JsonObject report;
      report.Number("differing", c.differing);
      if (r.command == "blank")
        report.Number("programmedBits", c.stuckAt0);
      else
        report.Number("stuckAt0", c.stuckAt0).Number("stuckAt1", c.stuckAt1);
      j.Add("report", report.Add("first", DifferencesJson(c.first)).Str());
    }
    if (s.fuses) {
      std::vector<std::string> first;
      for (int fuse : s.fuses->first) first.push_back(std::to_string(fuse));
      j.Add("report", JsonObject()
                          .Number("differingFuses", s.fuses->differing)
                          .Number("readZeroWantedOne", s.fuses->readZeroWantedOne)
                          .Number("readOneWantedZero", s.fuses->readOneWantedZero)
                          .Add("first", JsonArray(first))
                          .Str());
    }
    if (s.conflicts) {
      j.Add("canTake", JsonObject()
                           .Bool("possible", s.conflicts->differing == 0)
                           .Number("toProgram", s.toProgram)
                           .Number("conflicting", s.conflicts->differing)
                           .Add("conflicts", DifferencesJson(s.conflicts->first))
                           .Str());
    }
    sockets.push_back(j.Str());
  }
  o.Add("sockets", JsonArray(sockets));
  std::vector<std::string> electrical;
  for (const ElectricalFinding& f : r.electrical)
    electrical.push_back(JsonObject()
                             .Number("socket", f.socket)
                             .Text("rule", f.rule)
                             .Number("places", f.places)
                             .Number("first", f.location)
                             .Text("access", f.access)
                             .Bool("accepted", f.accepted)
                             .Str());
  o.Add("electrical", JsonArray(electrical));
  if (r.report && r.command == "program" && !r.gal) {
    JsonObject histogram;
    for (const auto& [pulses, count] : r.pulseHistogram) histogram.Number(std::to_string(pulses), count);
    o.Add("pulseHistogram", histogram.Str());
  }
  if (!r.savedFile.empty()) o.Text("file", r.savedFile);
  if (r.leftOut > 0) o.Number("leftOutBytes", static_cast<std::int64_t>(r.leftOut));
  if (r.contents) o.Add("contents", ContentsJson(*r.contents).Str());
  std::vector<std::string> phases;
  for (const Phase& p : r.phases)
    phases.push_back(JsonObject().Text("operation", p.operation).Add("seconds", SecondsText(p.duration)).Str());
  o.Add("phases", JsonArray(phases)).Add("durationSeconds", SecondsText(r.duration));
  return o.Str() + "\n";
}

// Shares the keys command, result and exitCode with ResultJson, so a reader can look at result
// first and expect message only after "error".
std::string ErrorJson(const std::string& command, int exitCode, const std::string& message) {
  return JsonObject()
             .Text("command", command)
             .Text("result", "error")
             .Number("exitCode", exitCode)
             .Text("message", message)
             .Str() +
         "\n";
}

}  // namespace vk::batch
