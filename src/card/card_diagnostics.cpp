#include "card/card_diagnostics.h"

namespace vk {

namespace {

class VirtualCardDiagnostics final : public CardDiagnostics {
 public:
  explicit VirtualCardDiagnostics(sim::VirtualCard& card) : card_(card) {}
  const sim::ElectricalLog& Electrical() const override { return card_.electrical(); }
  void StartElectricalRecordOver() override { card_.StartElectricalRecordOver(); }
  unsigned ContentsSaveFailures() const override { return card_.saveFailures(); }
  const std::string& ContentsDir() const override { return card_.config().stateDir; }
  unsigned CrashProtectionLosses() const override { return card_.crashProtectionLosses(); }
  std::string LastUnprotectedContents() const override { return card_.lastUnprotectedContents(); }
  std::vector<std::string> InterruptedProgrammings() const override { return card_.InterruptedProgrammings(); }
  bool RecoverInterruptedProgrammings(std::string& error) override {
    return card_.RecoverInterruptedProgrammings(error);
  }

 private:
  sim::VirtualCard& card_;
};

}  // namespace

std::unique_ptr<CardDiagnostics> DiagnosticsOf(sim::VirtualCard& card) {
  return std::make_unique<VirtualCardDiagnostics>(card);
}

DiagnosticsWatch::DiagnosticsWatch(CardDiagnostics* diagnostics) : diagnostics_(diagnostics) {
  if (!diagnostics_) return;
  breaksSeen_ = diagnostics_->Electrical().reported();
  keptSeen_ = diagnostics_->Electrical().kept().size();
  failuresSeen_ = diagnostics_->ContentsSaveFailures();
  lossesSeen_ = diagnostics_->CrashProtectionLosses();
}

ElectricalNews DiagnosticsWatch::TakeNewElectricalBreaks() {
  ElectricalNews news;
  if (!diagnostics_) return news;
  const sim::ElectricalLog& log = diagnostics_->Electrical();
  news.count = log.reported() - breaksSeen_;
  if (news.count > 0) {
    news.first = log.latestReported();
    for (std::size_t i = keptSeen_; i < log.kept().size(); ++i)
      if (!log.kept()[i].accepted) {
        news.first = log.kept()[i];
        break;
      }
  }
  breaksSeen_ = log.reported();
  diagnostics_->StartElectricalRecordOver();
  keptSeen_ = 0;
  return news;
}

bool DiagnosticsWatch::TakeContentsSaveFailure() {
  if (!diagnostics_ || diagnostics_->ContentsSaveFailures() == failuresSeen_) return false;
  failuresSeen_ = diagnostics_->ContentsSaveFailures();
  return true;
}

bool DiagnosticsWatch::TakeCrashProtectionLoss() {
  if (!diagnostics_ || diagnostics_->CrashProtectionLosses() == lossesSeen_) return false;
  lossesSeen_ = diagnostics_->CrashProtectionLosses();
  return true;
}

}  // namespace vk
