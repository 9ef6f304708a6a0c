#include "eprom/console/virtual_card_notices.h"

#include <vector>

#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "tv/commands.h"

namespace vk {

namespace {

// Room for the longest sentence with its place, and the verdict below it.
constexpr BoxSize kWarningBox{56, 6};

// The console's watch over its card backend's diagnostics.
DiagnosticsWatch consoleWatch;

}  // namespace

void WatchCardDiagnostics(CardDiagnostics* diagnostics) { consoleWatch = DiagnosticsWatch(diagnostics); }

ElectricalNews TakeNewElectricalBreaks() { return consoleWatch.TakeNewElectricalBreaks(); }

bool TakeContentsSaveFailure() { return consoleWatch.TakeContentsSaveFailure(); }

std::string ElectricalRuleSentence(sim::Rule rule, int socket) {
  const char* text = "";
  switch (rule) {
    case sim::Rule::SupplyOrder: text = "Programmierspannung ohne Versorgungsspannung am Chip im Sockel "; break;
    case sim::Rule::DisabledSocket: text = "Programmierspannung am nicht versorgten Chip im Sockel "; break;
    case sim::Rule::VppPin: text = "Programmierspannung an einem falschen Pin des Chips im Sockel "; break;
    case sim::Rule::VppLevel: text = "Programmierspannung zu hoch für den Chip im Sockel "; break;
    case sim::Rule::VccLevel: text = "Versorgungsspannung 6 V zu hoch für den Chip im Sockel "; break;
    case sim::Rule::Contention: text = "Karte und Chip treiben die Datenleitungen gegeneinander im Sockel "; break;
    case sim::Rule::UnstableInput:
      text = "Adresse, Daten oder Spannung ändern sich während des Programmierimpulses im Sockel ";
      break;
    case sim::Rule::SetupHold:
      text = "Adresse, Daten oder Spannung ändern sich mit Beginn oder Ende des Programmierimpulses im Sockel ";
      break;
    case sim::Rule::PulseLength: text = "Programmierimpuls zu kurz oder zu lang für den Chip im Sockel "; break;
  }
  return platform::Cp437(text) + std::to_string(socket);
}

std::string ElectricalWarningText(const ElectricalNews& breaks, NoticePlaces places) {
  const sim::Violation& first = breaks.first;
  std::string text = ElectricalRuleSentence(first.rule, first.socket);
  if (places.galRows)
    text += ", Zeile " + std::to_string(first.location);
  else
    text += ", Adresse " + HexAddress(first.location % (places.lastAddress + 1));
  if (breaks.count == 2) text += platform::Cp437(", dazu 1 weiterer Verstoß");
  if (breaks.count > 2) text += platform::Cp437(", dazu " + std::to_string(breaks.count - 1) + " weitere Verstöße");
  return text + platform::Cp437(".\nDas Ergebnis ist nicht verlässlich.");
}

void ShowVirtualCardNotices(NoticePlaces places) {
  // A contents file that could not be saved could not be kept current
  // either: the error says enough.
  const bool unprotected = consoleWatch.TakeCrashProtectionLoss();
  if (TakeContentsSaveFailure())
    MessageBox(platform::Cp437("Der Inhalt des virtuellen Chips konnte nicht gespeichert werden."), {},
               mfError | mfOKButton);
  else if (unprotected)
    MessageBox(platform::Cp437("Der Absturzschutz des virtuellen Chips war aus: seine Zellen ließen sich beim "
                               "Programmieren nicht nebenher sichern."),
               {}, mfWarning | mfOKButton);
  const ElectricalNews breaks = TakeNewElectricalBreaks();
  if (breaks.count == 0) return;
  SizedMessageBox(ElectricalWarningText(breaks, places), kWarningBox, mfWarning | mfOKButton);
}

void OfferInterruptedProgrammings(CardDiagnostics* diagnostics) {
  if (!diagnostics) return;
  const std::vector<std::string> found = diagnostics->InterruptedProgrammings();
  if (found.empty()) return;
  std::string names;
  for (const std::string& pending : found) names += "\n" + pending.substr(pending.rfind('/') + 1);
  const std::string question =
      platform::Cp437("Eine abgebrochene Programmierung hat die Zellen des virtuellen Chips hinterlassen:" + names +
                      "\nSollen sie übernommen werden?");
  const int rows = 3 + static_cast<int>(found.size());
  if (SizedMessageBox(question, BoxSize{60, rows}, mfConfirmation | mfYesButton | mfNoButton) != tv::cmYes) return;
  std::string error;
  if (!diagnostics->RecoverInterruptedProgrammings(error)) MessageBox(error, {}, mfError | mfOKButton);
}

}  // namespace vk
