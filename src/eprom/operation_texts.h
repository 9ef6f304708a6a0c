#pragma once
// The CP437 texts the EPROM operations write into the status line and the
// socket logs, and the formats of their detail lines. A leading "$" makes the
// log draw the text blinking.
#include <string>

#include "eprom/operation_values.h"

namespace vk {

// Status line.
const std::string& PassText(ScanKind kind, bool wide);
const std::string& ProgrammingStatusText();  // "    Programmieren"
const std::string& AbortStatusText();        // "     Abbruch!"

// Socket messages.
const std::string& PassedText();             // "    O.K."
const std::string& NotErasedText();          // " Eprom nicht gelöscht!"
const std::string& DiffersText();            // " Eprom <> Speicher !"
const std::string& DefectiveText();          // "$ Eprom defekt!"
const std::string& ProgrammingFailedText();  // "Programmierung fehlerhaft!"
const std::string& ProgrammedText();         // "Eprom fertig programmiert"

// Detail lines from the values of the failing location.
std::string BlankDetail8(const OperationValues& v);
std::string BlankDetail16(const OperationValues& v);
std::string VerifyDetail8(const OperationValues& v);
std::string WordDetail16(const OperationValues& v);   // verify and programming failure, 16-bit
std::string ProgramDetail8(const OperationValues& v);
std::string DroppedSocketDetail(const OperationValues& v);

}  // namespace vk
