#pragma once
// The console's message box: a formatted CP437 text, a title by kind and the
// buttons of the options word; returns the command of the button pressed (Esc
// gives cmCancel). Options: kind in bits 0-1 (0 "Warnung", 1 "Fehler",
// 2 "Information", 3 no title), buttons 0x0100 "~J~a", 0x0200 "~N~ein",
// 0x0400 "O~K~", 0x0800 "~A~bbr".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vk {

constexpr std::uint16_t mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003;
constexpr std::uint16_t mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800;
// The box starts on "~N~ein": a question whose safe answer is no.
constexpr std::uint16_t mfNoFocused = 0x1000;

// The size of a box for a longer text: its width (the text is 5 narrower)
// and the rows of text above the buttons. MessageBox's own is 40 and 4.
struct BoxSize {
  int width = 40;
  int textRows = 4;
};

// Fills %X (upper-case hex, no leading zeros) and %D (decimal) placeholders
// from params in order.
std::string FormatMessage(const std::string& text, const std::vector<std::int32_t>& params);

std::uint16_t MessageBox(const std::string& text, const std::vector<std::int32_t>& params, std::uint16_t options);
// The same box in another size, centred likewise, for a text without
// placeholders.
std::uint16_t SizedMessageBox(const std::string& text, BoxSize size, std::uint16_t options);

// Where there is no screen (tests, the batch program) a handler answers in
// place of the box; it gets the formatted text. nullptr goes back to the box.
using MessageBoxHandler = std::function<std::uint16_t(const std::string& text, std::uint16_t options)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// 300 Hz for 200 ms, before the drive question's box.
void WarningTone();

}  // namespace vk
