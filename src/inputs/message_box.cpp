#include "inputs/message_box.h"

#include <cstdio>

#include "platform/speaker.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace vk {
namespace {

// A function-local static is built at its first use, so the handler can be set even during static
// initialisation.
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

struct ButtonChoice {
  std::uint16_t bit;
  const char* title;
  std::uint16_t command;
};

// The order here is the order of the buttons from left to right.
constexpr ButtonChoice kButtons[] = {
    {mfYesButton, "~J~a", tv::cmYes},
    {mfNoButton, "~N~ein", tv::cmNo},
    {mfOKButton, "O~K~", tv::cmOK},
    {mfCancelButton, "~A~bbr", tv::cmCancel},
};

const char* TitleOfKind(std::uint16_t options) {
  // Only bits 0-1 hold the kind; the button bits must be masked off.
  switch (options & 0x0003) {
    case mfWarning: return "Warnung";
    case mfError: return "Fehler";
    case mfInformation: return "Information";
    default: return "";
  }
}

}  // namespace

// "von %D bis %X" with {5, 255} becomes "von 5 bis FF".
std::string FormatMessage(const std::string& text, const std::vector<std::int32_t>& params) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A placeholder with no parameter left is copied as it stands, as is any other use of '%'.
    if (c == '%' && i + 1 < text.size() && (text[i + 1] == 'X' || text[i + 1] == 'D') && next < params.size()) {
      char number[16];
      std::int32_t value = params[next++];
      if (text[i + 1] == 'X')
        std::snprintf(number, sizeof number, "%X", static_cast<std::uint32_t>(value));
      else
        std::snprintf(number, sizeof number, "%d", value);
      out += number;
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::uint16_t MessageBox(const std::string& text, const std::vector<std::int32_t>& params, std::uint16_t options) {
  return SizedMessageBox(FormatMessage(text, params), BoxSize{}, options);
}

std::uint16_t SizedMessageBox(const std::string& message, BoxSize size, std::uint16_t options) {
  if (Handler()) return Handler()(message, options);

  tv::Program* app = tv::Program::Current();
  if (app == nullptr || app->GetDesktop() == nullptr) return tv::cmCancel;
  tv::Desktop* desktop = app->GetDesktop();
  const int height = size.textRows + 5;
  int left = (desktop->Size().x - size.width) / 2;
  int top = (desktop->Size().y - height) / 2;
  auto* box = new tv::Dialog(tv::Rect(left, top, left + size.width, top + height), TitleOfKind(options));
  box->Add<tv::StaticText>(tv::Rect(3, 2, size.width - 2, 2 + size.textRows), message);

  int total = -2;
  for (const ButtonChoice& b : kButtons)
    if (options & b.bit) total += 10 + 2;
  int x = (size.width - total) / 2;
  const int row = 2 + size.textRows;
  tv::View* focused = nullptr;
  for (const ButtonChoice& b : kButtons) {
    if (!(options & b.bit)) continue;
    auto* button = box->Add<tv::Button>(tv::Rect(x, row, x + 10, row + 2), b.title, b.command);
    if (focused == nullptr || ((options & mfNoFocused) && b.bit == mfNoButton)) focused = button;
    x += 12;
  }
  if (focused != nullptr) focused->Select();
  std::uint16_t result = app->ExecView(box);
  delete box;
  return result;
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

void WarningTone() { platform::ActiveSpeaker().Tone(300, 200); }

}  // namespace vk
