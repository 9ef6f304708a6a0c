#include "tv/terminal_driver.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal_text.h"
#include "platform/exit_guard.h"
#include "platform/locale_text.h"
#include "platform/resize_signal.h"
#include "tv/keys.h"
#include "tv/palette.h"

namespace vk::tv {

namespace {

// Saved for the emergency restore; written once at start, read from signal handlers.
termios g_savedModes;
bool g_haveSavedModes = false;
char g_resetString[256];
std::size_t g_resetLength = 0;

// Button-event tracking with SGR reports (no limit at column 223); a
// terminal that ignores 1006 sends X10 reports, which are decoded too.
constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";
constexpr int kDoubleClickMs = 400;
// How long the rest of a key sequence (Esc and a letter: an Alt key) may take.
constexpr int kQuickEscapeMs = 5;
// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to curses order.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// xterm's modified keys that the terminal description may define, and the
// console's code for each.
struct NamedKey {
  const char* capability;
  std::uint16_t code;
};
constexpr NamedKey kModifiedKeys[] = {{"kLFT5", kbCtrlLeft}, {"kRIT5", kbCtrlRight}, {"kHOM5", kbCtrlHome},
                                      {"kEND5", kbCtrlEnd},  {"kPRV5", kbCtrlPgUp},  {"kNXT5", kbCtrlPgDn}};

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Defined(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

const char* Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return Defined(s) ? s : nullptr;
}

void AppendReset(const char* s) {
  if (!Defined(s)) return;
  std::size_t n = std::strlen(s);
  if (g_resetLength + n >= sizeof(g_resetString)) return;
  std::memcpy(g_resetString + g_resetLength, s, n);
  g_resetLength += n;
}

// The one-line German (CP437) message for a terminal the console cannot use:
// it needs a known terminal that can address the cursor.
std::string UnusableTerminal(bool known) {
  const char* term = std::getenv("TERM");
  const std::string name = platform::TerminalText(term != nullptr ? term : "");
  const std::string needed = "): nötig ist z. B. TERM=xterm-256color.";
  return platform::Cp437(known ? "Terminal ohne Cursorsteuerung (TERM=" + name + needed
                               : "Unbekanntes Terminal (TERM=" + name + needed);
}

// The terminal's line-drawing character for a Unicode glyph, 0 when it has none.
chtype LineDrawing(char32_t u) {
  switch (u) {
    case U'─':
    case U'═': return ACS_HLINE;
    case U'│':
    case U'║': return ACS_VLINE;
    case U'┌':
    case U'╔':
    case U'╒':
    case U'╓': return ACS_ULCORNER;
    case U'┐':
    case U'╗':
    case U'╕':
    case U'╖': return ACS_URCORNER;
    case U'└':
    case U'╚':
    case U'╘':
    case U'╙': return ACS_LLCORNER;
    case U'┘':
    case U'╝':
    case U'╛':
    case U'╜': return ACS_LRCORNER;
    case U'├':
    case U'╠':
    case U'╞':
    case U'╟': return ACS_LTEE;
    case U'┤':
    case U'╣':
    case U'╡':
    case U'╢': return ACS_RTEE;
    case U'┬':
    case U'╦':
    case U'╤':
    case U'╥': return ACS_TTEE;
    case U'┴':
    case U'╩':
    case U'╧':
    case U'╨': return ACS_BTEE;
    case U'┼':
    case U'╬':
    case U'╪':
    case U'╫': return ACS_PLUS;
    case U'█':
    case U'■': return ACS_BLOCK;
    case U'░':
    case U'▒':
    case U'▓': return ACS_CKBOARD;
    case U'↑':
    case U'▲': return ACS_UARROW;
    case U'↓':
    case U'▼': return ACS_DARROW;
    case U'←':
    case U'◄': return ACS_LARROW;
    case U'→':
    case U'►': return ACS_RARROW;
    case U'·':
    case U'•':
    case U'∙': return ACS_BULLET;
    case U'°': return ACS_DEGREE;
    case U'±': return ACS_PLMINUS;
    case U'≤': return ACS_LEQUAL;
    case U'≥': return ACS_GEQUAL;
    case U'π': return ACS_PI;
    case U'£': return ACS_STERLING;
    case U'♦': return ACS_DIAMOND;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<TerminalDriver> TerminalDriver::Open(std::string& error) {
  std::unique_ptr<TerminalDriver> driver(new TerminalDriver());
  if (!driver->Start(error)) return nullptr;
  return driver;
}

bool TerminalDriver::Start(std::string& error) {
  // The terminal's own character set counts: nothing is sent in UTF-8 to a
  // terminal whose locale did not ask for it.
  std::setlocale(LC_ALL, "");
  utf8_ = platform::Utf8Locale();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = platform::Cp437("Kein Terminal: Ein- und Ausgabe müssen ein Terminal sein.");
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &g_savedModes) == 0) g_haveSavedModes = true;
  // Installed first, so that curses leaves the signal to the driver.
  if (pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe_[0] = wakePipe_[1] = -1;
  platform::InstallResizeSignal(wakePipe_[1]);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    error = UnusableTerminal(false);
    return false;
  }
  if (Capability("cup") == nullptr) {
    endwin();
    delscreen(screen);
    error = UnusableTerminal(true);
    return false;
  }
  started_ = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Mouse reports are decoded with the keys, not by curses.
  keyok(KEY_MOUSE, FALSE);
  set_escdelay(25);
  nodelay(stdscr, TRUE);
  // Every refresh goes out whole, even with input waiting.
  typeahead(-1);
  monochrome_ = !has_colors();
  if (!monochrome_) {
    start_color();
    richColours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (richColours_ ? 16 : 8); ++fg) {
        short cfg = static_cast<short>(kPcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(static_cast<short>(bg * (richColours_ ? 16 : 8) + fg + 1), cfg, kPcToCurses[bg]);
      }
  }
  InputDecoderOptions options;
  options.utf8 = utf8_;
  options.narrowToUnicode = [](unsigned char byte) {
    const wint_t w = btowc(byte);
    return w == WEOF ? char32_t{0} : static_cast<char32_t>(w);
  };
  for (const NamedKey& k : kModifiedKeys)
    if (const char* sequence = Capability(k.capability)) {
      const int code = key_defined(sequence);
      if (code > 0) options.extraKeys.emplace_back(code, k.code);
    }
  options.screenSize = {screen_.Width(), screen_.Height()};
  decoder_ = std::make_unique<InputDecoder>(std::move(options));
  if (!utf8_) BuildGlyphs();
  putp(kMouseOn);
  // The reset string for crash handlers: mouse off, keypad transmit off,
  // plain attributes, cursor on, leave the alternate screen.
  g_resetLength = 0;
  AppendReset(kMouseOff);
  AppendReset(Capability("rmkx"));
  AppendReset(Capability("sgr0"));
  AppendReset(Capability("cnorm"));
  AppendReset(Capability("rmcup"));
  AppendReset("\r\n");
  CheckSize();
  return true;
}

void TerminalDriver::BuildGlyphs() {
  for (int c = 0; c < 256; ++c) {
    const char32_t u = c == 0 ? U' ' : platform::Cp437ToUnicode(static_cast<unsigned char>(c));
    unsigned glyph = 0;
    if (u >= 0x20 && u < 0x7F) {
      glyph = static_cast<unsigned>(u);
    } else if (chtype line = LineDrawing(u)) {
      glyph = static_cast<unsigned>(line);
    } else {
      // A character of the locale's own single-byte set shows as itself.
      const int byte = wctob(static_cast<wint_t>(u));
      glyph = byte >= 0xA0 ? static_cast<unsigned>(byte) : static_cast<unsigned char>(platform::PlainReplacement(u));
    }
    narrowGlyph_[c] = glyph;
  }
}

TerminalDriver::~TerminalDriver() {
  Shutdown();
  // Also after a start that failed once the pipe was made.
  ReleaseWakePipe();
}

void TerminalDriver::Shutdown() {
  if (!started_) return;
  started_ = false;
  putp(kMouseOff);
  curs_set(1);
  endwin();
  std::fflush(stdout);
  ReleaseWakePipe();
}

void TerminalDriver::ReleaseWakePipe() {
  if (wakePipe_[1] < 0) return;
  platform::InstallResizeSignal(-1);
  for (int& fd : wakePipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void TerminalDriver::EmergencyRestore() {
  if (g_resetLength > 0) {
    ssize_t r = write(STDOUT_FILENO, g_resetString, g_resetLength);
    (void)r;
  }
  if (g_haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedModes);
}

short TerminalDriver::PairFor(std::uint8_t attr) const {
  if (monochrome_) return 0;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  return static_cast<short>(richColours_ ? bg * 16 + fg + 1 : bg * 8 + (fg & 7) + 1);
}

unsigned TerminalDriver::AttributesFor(std::uint8_t attr) const {
  attr_t attrs = A_NORMAL;
  if (attr & kBlinkBit) attrs |= A_BLINK;
  if (monochrome_) {
    // The monochrome palette's attributes (see MonochromePalette).
    if (attr & 0x70) attrs |= A_REVERSE;
    if (attr & 0x08) attrs |= A_BOLD;
    if ((attr & 0x07) == 0x01) attrs |= A_UNDERLINE;
  } else if ((attr & 0x08) && !richColours_) {
    attrs |= A_BOLD;
  }
  return static_cast<unsigned>(attrs);
}

void TerminalDriver::TakeResize() {
  if (!platform::ScreenResizePending()) return;
  platform::TakeResizeSignal(wakePipe_[0]);
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  // What the terminal still shows after a change of size is not known:
  // the next refresh clears it and sends every cell.
  clearok(curscr, TRUE);
  fullRedraw_ = true;
  CheckSize();
}

void TerminalDriver::CheckSize() {
  bool small = LINES < screen_.Height() || COLS < screen_.Width();
  if (small != tooSmall_ || !small) fullRedraw_ = true;
  tooSmall_ = small;
}

void TerminalDriver::DrawNotice() {
  erase();
  attrset(A_NORMAL);
  mvaddstr(0, 0, "Fenster zu klein:");
  mvaddstr(1, 0, "mind. 80 x 25 Zeichen");
  refresh();
}

void TerminalDriver::Flush() {
  if (!started_) return;
  TakeResize();
  if (tooSmall_) {
    if (fullRedraw_) DrawNotice();
    fullRedraw_ = false;
    return;
  }
  if (fullRedraw_) erase();
  for (int y = 0; y < screen_.Height(); ++y)
    for (int x = 0; x < screen_.Width(); ++x) {
      Cell c = screen_.At(x, y);
      if (!fullRedraw_ && shown_.At(x, y) == c) continue;
      shown_.Put(x, y, c);
      const attr_t attrs = AttributesFor(c.attr);
      const short pair = PairFor(c.attr);
      if (!utf8_) {
        mvaddch(y, x, static_cast<chtype>(narrowGlyph_[c.ch]) | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
        continue;
      }
      wchar_t text[2] = {static_cast<wchar_t>(platform::Cp437ToUnicode(c.ch)), 0};
      if (c.ch == 0) text[0] = L' ';
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvadd_wch(y, x, &cc);
    }
  fullRedraw_ = false;
  if (screen_.cursorVisible) {
    move(screen_.cursor.y, screen_.cursor.x);
    curs_set(screen_.cursorBlock ? 2 : 1);
  } else {
    curs_set(0);
  }
  refresh();
}

void TerminalDriver::Wait() {
  if (!started_) return;
  // The signals that need the loop are held back from the last look at their
  // flags until the wait itself begins, so that none slips in between and
  // leaves the console asleep.
  sigset_t held, previous;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGWINCH}) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &previous);
  if (!platform::ScreenResizePending() && platform::ExitRequestSignal() == 0) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    // A terminal that has hung up reads as ready for ever: then only the
    // wake-up pipe and the signals end the wait.
    if (hungUp_) fds[0].fd = -1;
    ppoll(fds, 2, nullptr, &previous);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool TerminalDriver::Poll(Event& event) {
  if (!started_) return false;
  if (platform::ScreenResizePending()) Flush();
  for (;;) {
    if (decoder_->Take(event)) {
      MarkDoubleClick(event);
      return true;
    }
    int r = wgetch(stdscr);
    if (r == ERR && decoder_->Pending()) {
      wtimeout(stdscr, kQuickEscapeMs);
      r = wgetch(stdscr);
      nodelay(stdscr, TRUE);
      if (r == ERR) {
        decoder_->Feed(ERR, 0);
        continue;
      }
    }
    if (r == ERR) {
      NoticeHangUp();
      return false;
    }
    if (r == KEY_RESIZE) continue;  // the driver takes the signal itself
    decoder_->Feed(r >= KEY_MIN ? KEY_CODE_YES : OK, static_cast<std::uint32_t>(r));
  }
}

void TerminalDriver::MarkDoubleClick(Event& event) {
  if (event.what != evMouseDown) return;
  const long now = NowMs();
  const bool dbl =
      event.mouse.buttons == mbLeftButton && event.mouse.where == lastPress_ && now - lastPressMs_ <= kDoubleClickMs;
  event.mouse.doubleClick = dbl;
  lastPressMs_ = dbl ? -1000 : now;
  lastPress_ = event.mouse.where;
}

void TerminalDriver::NoticeHangUp() {
  if (hungUp_) return;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  hungUp_ = true;
  std::raise(SIGHUP);
}

}  // namespace vk::tv
