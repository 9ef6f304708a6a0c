#include "tv/input_decoder.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>

#include "platform/cp437.h"
#include "tv/keys.h"

namespace vk::tv {

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer parameter strings are no key or report of any terminal: the
// sequence is dropped rather than collected without bound.
constexpr std::size_t kMaxSequence = 16;
// SGR coordinates beyond this lie off any screen; the figure only keeps the
// number from overflowing.
constexpr int kMaxNumber = 100000;

// Curses' own key codes and the console's codes for them.
struct CursesKeyCode {
  int key;
  std::uint16_t code;
};
constexpr CursesKeyCode kCursesKeys[] = {
    {KEY_UP, kbUp},          {KEY_DOWN, kbDown},     {KEY_LEFT, kbLeft},   {KEY_RIGHT, kbRight}, {KEY_HOME, kbHome},
    {KEY_END, kbEnd},        {KEY_PPAGE, kbPgUp},    {KEY_NPAGE, kbPgDn},  {KEY_IC, kbIns},      {KEY_DC, kbDel},
    {KEY_BACKSPACE, kbBack}, {KEY_BTAB, kbShiftTab}, {KEY_ENTER, kbEnter}, {KEY_SLEFT, kbLeft},  {KEY_SRIGHT, kbRight},
    {KEY_SHOME, kbHome},     {KEY_SEND, kbEnd},      {KEY_SDC, kbDel},     {KEY_SIC, kbIns},     {KEY_A1, kbHome},
    {KEY_A3, kbPgUp},        {KEY_C1, kbEnd},        {KEY_C3, kbPgDn},
};

constexpr std::uint16_t kFunctionKeys[10] = {kbF1, kbF2, kbF3, kbF4, kbF5, kbF6, kbF7, kbF8, kbF9, kbF10};

// The key of "CSI n ~" (VT220 editing keys and function keys).
std::uint16_t TildeKey(int n, bool ctrl) {
  switch (n) {
    case 1:
    case 7: return ctrl ? kbCtrlHome : kbHome;
    case 4:
    case 8: return ctrl ? kbCtrlEnd : kbEnd;
    case 2: return kbIns;
    case 3: return kbDel;
    case 5: return ctrl ? kbCtrlPgUp : kbPgUp;
    case 6: return ctrl ? kbCtrlPgDn : kbPgDn;
    default: break;
  }
  if (n >= 11 && n <= 15) return kFunctionKeys[n - 11];
  if (n >= 17 && n <= 21) return kFunctionKeys[n - 17 + 5];
  return kbNoKey;
}

// The key of a CSI or SS3 sequence ending in a letter.
std::uint16_t LetterKey(char final, bool ctrl) {
  switch (final) {
    case 'A': return kbUp;
    case 'B': return kbDown;
    case 'C': return ctrl ? kbCtrlRight : kbRight;
    case 'D': return ctrl ? kbCtrlLeft : kbLeft;
    case 'H': return ctrl ? kbCtrlHome : kbHome;
    case 'F': return ctrl ? kbCtrlEnd : kbEnd;
    case 'P': return kbF1;
    case 'Q': return kbF2;
    case 'R': return kbF3;
    case 'S': return kbF4;
    case 'Z': return kbShiftTab;
    default: return kbNoKey;
  }
}

}  // namespace

InputDecoder::InputDecoder(InputDecoderOptions options) : options_(std::move(options)) {}

bool InputDecoder::Take(Event& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void InputDecoder::Feed(int kind, std::uint32_t code) {
  switch (state_) {
    case State::kGround: Ground(kind, code); break;
    case State::kEscape: Escape(kind, code); break;
    case State::kCsi: Csi(kind, code); break;
    case State::kSs3: Ss3(kind, code); break;
    case State::kX10: X10(kind, code); break;
    case State::kSgr: Sgr(kind, code); break;
    case State::kUtf8: Utf8(kind, code); break;
    case State::kDiscard: Discard(kind, code); break;
  }
}

void InputDecoder::Ground(int kind, std::uint32_t code) {
  if (kind == KEY_CODE_YES)
    CursesKey(code);
  else if (kind == OK && code <= 0xFF)
    Byte(static_cast<unsigned char>(code));
}

void InputDecoder::CursesKey(std::uint32_t key) {
  const int k = static_cast<int>(key);
  if (k >= KEY_F(1) && k <= KEY_F(10)) {
    EmitKey(kFunctionKeys[k - KEY_F(1)]);
    return;
  }
  for (const CursesKeyCode& c : kCursesKeys)
    if (c.key == k) {
      EmitKey(c.code);
      return;
    }
  for (const auto& [extra, code] : options_.extraKeys)
    if (extra == k) {
      EmitKey(code);
      return;
    }
}

void InputDecoder::Byte(unsigned char byte) {
  switch (byte) {
    case kEsc: state_ = State::kEscape; return;
    case 9: EmitKey(kbTab); return;
    case 10:
    case 13: EmitKey(kbEnter); return;
    // Backspace sends DEL on most terminals and ^H on some.
    case 8:
    case 0x7F: EmitKey(kbBack); return;
    default: break;
  }
  if (byte >= 1 && byte <= 26) {
    EmitKey(CtrlCode(static_cast<char>('A' + byte - 1)));
  } else if (byte < 0x20) {
    // ^@ and ^\ .. ^_ have no code on the console.
  } else if (byte < 0x80) {
    EmitKey(CharKey(byte));
  } else if (!options_.utf8) {
    if (options_.narrowToUnicode) Character(options_.narrowToUnicode(byte));
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    utf8Length_ = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    utf8Left_ = utf8Length_ - 1;
    utf8Char_ = byte & (0x7F >> utf8Length_);
    state_ = State::kUtf8;
  }
  // A continuation byte without its lead, or a lead that can only begin an
  // over-long or out-of-range form, is dropped by itself.
}

void InputDecoder::Utf8(int kind, std::uint32_t code) {
  if (kind != OK || (code & 0xC0) != 0x80) {
    // Cut short: the partial character goes, whatever came instead is taken.
    state_ = State::kGround;
    Ground(kind, code);
    return;
  }
  utf8Char_ = (utf8Char_ << 6) | (code & 0x3F);
  if (--utf8Left_ > 0) return;
  state_ = State::kGround;
  constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid =
      utf8Char_ >= kShortest[utf8Length_] && utf8Char_ <= 0x10FFFF && !(utf8Char_ >= 0xD800 && utf8Char_ <= 0xDFFF);
  if (valid) Character(utf8Char_);
}

void InputDecoder::Character(char32_t ch) {
  if (ch < 0x80) {
    if (ch >= 0x20 && ch != 0x7F) EmitKey(CharKey(static_cast<unsigned char>(ch)));
    return;
  }
  // A character the console's set lacks gives no key: typing it must not
  // put another character (say, the wildcard "?") into a name.
  const unsigned char cp437 = platform::UnicodeToCp437(ch);
  if (cp437 != '?') EmitKey(CharKey(cp437));
}

void InputDecoder::Escape(int kind, std::uint32_t code) {
  state_ = State::kGround;
  if (kind == ERR) {
    EmitKey(kbEsc);
    return;
  }
  if (kind == OK && code == '[') {
    sequence_.clear();
    state_ = State::kCsi;
    return;
  }
  if (kind == OK && code == 'O') {
    state_ = State::kSs3;
    return;
  }
  if (kind == OK && code == ' ') {
    EmitKey(kbAltSpace);
    return;
  }
  if (kind == OK && code < 0x80 && AltCode(static_cast<char>(code)) != 0) {
    EmitKey(AltCode(static_cast<char>(code)));
    return;
  }
  // Esc and then another key at once (Esc pressed twice, Esc and an arrow):
  // both count.
  EmitKey(kbEsc);
  Ground(kind, code);
}

void InputDecoder::Ss3(int kind, std::uint32_t code) {
  state_ = State::kGround;
  if (kind == ERR) {
    // Esc and "O" typed on their own: Alt-O.
    EmitKey(AltCode('O'));
    return;
  }
  if (kind != OK) {
    Ground(kind, code);
    return;
  }
  if (code == 'M') {
    EmitKey(kbEnter);
  } else if (code < 0x80) {
    const std::uint16_t key = LetterKey(static_cast<char>(code), false);
    if (key != kbNoKey && key != kbShiftTab) EmitKey(key);
  }
}

void InputDecoder::Csi(int kind, std::uint32_t code) {
  if (kind == ERR && sequence_.empty()) {
    // Esc and "[" typed on their own.
    state_ = State::kGround;
    EmitKey(kbEsc);
    EmitKey(CharKey('['));
    return;
  }
  if (kind != OK || code >= 0x80) {
    state_ = State::kGround;
    Ground(kind, code);
    return;
  }
  const char c = static_cast<char>(code);
  if (sequence_.empty() && c == 'M') {
    x10_.clear();
    state_ = State::kX10;
  } else if (sequence_.empty() && c == '<') {
    state_ = State::kSgr;
  } else if (c >= 0x30 && c <= 0x3F) {
    sequence_ += c;
    if (sequence_.size() > kMaxSequence) state_ = State::kDiscard;
  } else if (c >= 0x40 && c <= 0x7E) {
    state_ = State::kGround;
    CsiFinal(c);
  } else {
    state_ = State::kGround;
    Ground(kind, code);
  }
}

std::vector<int> InputDecoder::Parameters() const {
  std::vector<int> values(1, 0);
  for (char c : sequence_) {
    if (c == ';')
      values.push_back(0);
    else if (c >= '0' && c <= '9')
      values.back() = std::min(values.back() * 10 + (c - '0'), kMaxNumber);
  }
  return values;
}

void InputDecoder::CsiFinal(char final) {
  const std::vector<int> p = Parameters();
  // xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
  const int modifiers = p.size() >= 2 && p[1] >= 1 ? p[1] - 1 : 0;
  const bool ctrl = (modifiers & 4) != 0;
  const std::uint16_t key = final == '~' ? TildeKey(p[0], ctrl) : LetterKey(final, ctrl);
  if (key != kbNoKey) EmitKey(key);
}

void InputDecoder::Discard(int kind, std::uint32_t code) {
  if (kind == OK && code >= 0x20 && code <= 0x3F) return;
  state_ = State::kGround;
  if (kind == OK && code >= 0x40 && code <= 0x7E) return;
  Ground(kind, code);
}

void InputDecoder::X10(int kind, std::uint32_t code) {
  if (kind != OK) {
    // A report cut short is dropped; what came instead is taken.
    state_ = State::kGround;
    Ground(kind, code);
    return;
  }
  // Three raw bytes, each the value plus 32; coordinates count from 1. A
  // terminal that cannot express a coordinate beyond 223 this way sends a
  // byte that lands off the screen.
  x10_.push_back(static_cast<int>(code));
  if (x10_.size() < 3) return;
  state_ = State::kGround;
  const int button = x10_[0] - 32;
  MouseReport(button, x10_[1] - 33, x10_[2] - 33, (button & 3) == 3 && (button & (64 | 32)) == 0);
}

void InputDecoder::Sgr(int kind, std::uint32_t code) {
  if (kind != OK || code >= 0x80) {
    state_ = State::kGround;
    Ground(kind, code);
    return;
  }
  const char c = static_cast<char>(code);
  if (c == 'M' || c == 'm') {
    state_ = State::kGround;
    const std::vector<int> p = Parameters();
    sequence_.clear();
    if (p.size() == 3) MouseReport(p[0], p[1] - 1, p[2] - 1, c == 'm');
  } else if ((c >= '0' && c <= '9') || c == ';') {
    sequence_ += c;
    if (sequence_.size() > kMaxSequence) {
      sequence_.clear();
      state_ = State::kDiscard;
    }
  } else {
    sequence_.clear();
    state_ = State::kGround;
    Ground(kind, code);
  }
}

void InputDecoder::MouseReport(int button, int x, int y, bool release) {
  const Point size = options_.screenSize;
  const Point where{std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1)};
  if (button & 64) {
    // 64 up, 65 down; 66 and 67 (sideways) have no use.
    if ((button & 3) < 2 && x >= 0 && y >= 0 && x < size.x && y < size.y)
      Emit(Event::Wheel(where, (button & 1) ? 1 : -1));
    return;
  }
  if (release) {
    if (heldButtons_ == 0) return;
    heldButtons_ = 0;
    Emit(Event::Mouse(evMouseUp, where));
    return;
  }
  if (button & 32) {
    if (heldButtons_ != 0) Emit(Event::Mouse(evMouseMove, where, false, heldButtons_));
    return;
  }
  const int id = button & 3;
  if (id != 0 && id != 2) return;  // the middle button has no use
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return;
  heldButtons_ = id == 0 ? mbLeftButton : mbRightButton;
  Emit(Event::Mouse(evMouseDown, where, false, heldButtons_));
}

std::vector<Event> DecodeInput(const std::vector<std::pair<int, std::uint32_t>>& reads, InputDecoderOptions options) {
  InputDecoder decoder(std::move(options));
  std::vector<Event> events;
  auto drain = [&] {
    Event e;
    while (decoder.Take(e)) events.push_back(e);
  };
  for (const auto& [kind, code] : reads) {
    decoder.Feed(kind, code);
    drain();
  }
  // An unfinished sequence ends as it would when the quick-escape time passes.
  if (decoder.Pending()) {
    decoder.Feed(ERR, 0);
    drain();
  }
  return events;
}

}  // namespace vk::tv
