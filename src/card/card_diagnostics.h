#pragma once
// What only the virtual card knows, for the front ends to tell the operator:
// the electrical rules it saw broken and whether its chips' contents could be
// saved. A card backend offers it optionally; the real card has none, and
// then there is never anything to tell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/electrical_log.h"
#include "sim/virtual_card_model.h"

namespace vk {

class CardDiagnostics {
 public:
  virtual ~CardDiagnostics() = default;
  // The breaks recorded since the record was last started over.
  virtual const sim::ElectricalLog& Electrical() const = 0;
  // The next job's breaks are noted afresh, so that a job that repeats the
  // last one's breaks tells them again.
  virtual void StartElectricalRecordOver() = 0;
  // How many saves of the chips' contents have failed, and where they go.
  virtual unsigned ContentsSaveFailures() const = 0;
  virtual const std::string& ContentsDir() const = 0;
  // How many times a chip was programmed without its cells kept current
  // beside its contents file (no protection against a crash), and the
  // contents file of the last time.
  virtual unsigned CrashProtectionLosses() const = 0;
  virtual std::string LastUnprotectedContents() const = 0;
  // The ".pending" files a programming that was cut short left beside the
  // chips' contents files, and putting them in those files' place (false
  // with a CP437 message).
  virtual std::vector<std::string> InterruptedProgrammings() const = 0;
  virtual bool RecoverInterruptedProgrammings(std::string& error) = 0;
};

// The diagnostics of card, which must outlive them.
std::unique_ptr<CardDiagnostics> DiagnosticsOf(sim::VirtualCard& card);

// The breaks noted since a watch last looked, accepted ones left out: how
// many, and the first of them (the first kept in full, else the latest).
struct ElectricalNews {
  std::uint64_t count = 0;
  sim::Violation first{};
};

// A front end's view of the diagnostics between its jobs: what is new since
// it last looked. Without diagnostics it has nothing to tell.
class DiagnosticsWatch {
 public:
  // diagnostics must outlive the watch; nullptr: nothing to watch.
  explicit DiagnosticsWatch(CardDiagnostics* diagnostics = nullptr);
  ElectricalNews TakeNewElectricalBreaks();
  // Whether a save of the chips' contents failed since the last call.
  bool TakeContentsSaveFailure();
  // Whether a chip was programmed without crash protection since the last call.
  bool TakeCrashProtectionLoss();

 private:
  CardDiagnostics* diagnostics_;
  std::uint64_t breaksSeen_ = 0;
  std::size_t keptSeen_ = 0;
  unsigned failuresSeen_ = 0;
  unsigned lossesSeen_ = 0;
};

}  // namespace vk
