#include "tv/terminal_driver.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>

#include "platform/cp437.h"
#include "tv/keys.h"

namespace vk::tv {

namespace {

// Saved for the emergency restore; written once at start, read from signal handlers.
termios g_savedModes;
bool g_haveSavedModes = false;
char g_resetString[256];
std::size_t g_resetLength = 0;

constexpr const char* kMouseOn = "\033[?1002h";
constexpr const char* kMouseOff = "\033[?1002l\033[?1006l\033[?1000l";
constexpr int kDoubleClickMs = 400;
// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to curses order.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void AppendReset(const char* s) {
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
  std::size_t n = std::strlen(s);
  if (g_resetLength + n >= sizeof(g_resetString)) return;
  std::memcpy(g_resetString + g_resetLength, s, n);
  g_resetLength += n;
}

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::unique_ptr<TerminalDriver> TerminalDriver::Open(std::string& error) {
  std::unique_ptr<TerminalDriver> driver(new TerminalDriver());
  if (!driver->Start(error)) return nullptr;
  return driver;
}

bool TerminalDriver::Start(std::string& error) {
  std::setlocale(LC_ALL, "");
  if (!Utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!Utf8Locale()) {
    error = platform::Cp437("Das Terminal braucht eine UTF-8-Umgebung (LANG=C.UTF-8).");
    return false;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = platform::Cp437("Kein Terminal: Ein- und Ausgabe müssen ein Terminal sein.");
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &g_savedModes) == 0) g_haveSavedModes = true;
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    error = platform::Cp437("Das Terminal lässt sich nicht einrichten (TERM prüfen).");
    return false;
  }
  started_ = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  nodelay(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    richColours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (richColours_ ? 16 : 8); ++fg) {
        short cfg = static_cast<short>(kPcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(static_cast<short>(bg * (richColours_ ? 16 : 8) + fg + 1), cfg, kPcToCurses[bg]);
      }
  }
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
  mouseinterval(0);
  putp(kMouseOn);
  // The reset string for crash handlers: mouse off, plain attributes, cursor
  // on, leave the alternate screen.
  g_resetLength = 0;
  AppendReset(kMouseOff);
  AppendReset(tigetstr(const_cast<char*>("sgr0")));
  AppendReset(tigetstr(const_cast<char*>("cnorm")));
  AppendReset(tigetstr(const_cast<char*>("rmcup")));
  AppendReset("\r\n");
  CheckSize();
  return true;
}

TerminalDriver::~TerminalDriver() { Shutdown(); }

void TerminalDriver::Shutdown() {
  if (!started_) return;
  started_ = false;
  putp(kMouseOff);
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void TerminalDriver::EmergencyRestore() {
  if (g_resetLength > 0) {
    ssize_t r = write(STDOUT_FILENO, g_resetString, g_resetLength);
    (void)r;
  }
  if (g_haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedModes);
}

short TerminalDriver::PairFor(std::uint8_t attr) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  if (!has_colors()) return 0;
  return static_cast<short>(richColours_ ? bg * 16 + fg + 1 : bg * 8 + (fg & 7) + 1);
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
      wchar_t text[2] = {static_cast<wchar_t>(platform::Cp437ToUnicode(c.ch)), 0};
      if (c.ch == 0) text[0] = L' ';
      attr_t attrs = A_NORMAL;
      if ((c.attr & 0x08) && !richColours_) attrs |= A_BOLD;
      if (c.attr & 0x80) attrs |= A_BLINK;
      cchar_t cc;
      setcchar(&cc, text, attrs, PairFor(c.attr), nullptr);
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
  pollfd p{STDIN_FILENO, POLLIN, 0};
  poll(&p, 1, 50);
}

bool TerminalDriver::Poll(Event& event) {
  if (!started_) return false;
  if (mouseQueue_.empty()) {
    if (ReadKey(event)) return true;
    if (mouseQueue_.empty()) return false;
  }
  event = mouseQueue_.front();
  mouseQueue_.pop_front();
  return true;
}

bool TerminalDriver::ReadMouse() {
  // One KEY_MOUSE may stand for several reports read at once: take them all.
  MEVENT me;
  bool any = false;
  while (getmouse(&me) == OK) {
    any = true;
    Point where{std::clamp(me.x, 0, screen_.Width() - 1), std::clamp(me.y, 0, screen_.Height() - 1)};
    bool inside = me.x >= 0 && me.y >= 0 && me.x < screen_.Width() && me.y < screen_.Height();
    if (me.bstate & (BUTTON1_PRESSED | BUTTON3_PRESSED)) {
      if (!inside) continue;
      long now = NowMs();
      bool dbl = (me.bstate & BUTTON1_PRESSED) && where == lastPress_ && now - lastPressMs_ <= kDoubleClickMs;
      lastPressMs_ = dbl ? -1000 : now;
      lastPress_ = where;
      heldButtons_ = (me.bstate & BUTTON1_PRESSED) ? mbLeftButton : mbRightButton;
      buttonDown_ = true;
      mouseQueue_.push_back(Event::Mouse(evMouseDown, where, dbl, heldButtons_));
    } else if (me.bstate & (BUTTON1_RELEASED | BUTTON3_RELEASED)) {
      buttonDown_ = false;
      mouseQueue_.push_back(Event::Mouse(evMouseUp, where));
    } else if (me.bstate & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
      // A terminal that reports whole clicks: the press, then the release.
      if (!inside) continue;
      mouseQueue_.push_back(Event::Mouse(evMouseDown, where, (me.bstate & BUTTON1_DOUBLE_CLICKED) != 0));
      mouseQueue_.push_back(Event::Mouse(evMouseUp, where));
    } else if ((me.bstate & REPORT_MOUSE_POSITION) && buttonDown_) {
      mouseQueue_.push_back(Event::Mouse(evMouseMove, where, false, heldButtons_));
    }
  }
  return any;
}

void TerminalDriver::NoticeHangUp() {
  if (hungUp_) return;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  hungUp_ = true;
  std::raise(SIGHUP);
}

bool TerminalDriver::ReadKey(Event& event) {
  wint_t ch = 0;
  int kind;
  if (keyPending_) {
    ch = pendingChar_;
    kind = pendingKind_;
    keyPending_ = false;
  } else {
    kind = wget_wch(stdscr, &ch);
  }
  if (kind == ERR) {
    NoticeHangUp();
    return false;
  }
  if (kind == KEY_CODE_YES) {
    std::uint16_t code = 0;
    switch (ch) {
      case KEY_UP: code = kbUp; break;
      case KEY_DOWN: code = kbDown; break;
      case KEY_LEFT: code = kbLeft; break;
      case KEY_RIGHT: code = kbRight; break;
      case KEY_HOME: code = kbHome; break;
      case KEY_END: code = kbEnd; break;
      case KEY_PPAGE: code = kbPgUp; break;
      case KEY_NPAGE: code = kbPgDn; break;
      case KEY_IC: code = kbIns; break;
      case KEY_DC: code = kbDel; break;
      case KEY_BACKSPACE: code = kbBack; break;
      case KEY_BTAB: code = kbShiftTab; break;
      case KEY_ENTER: code = kbEnter; break;
      case KEY_RESIZE:
        CheckSize();
        Flush();
        return false;
      case KEY_MOUSE: ReadMouse(); return false;
      default:
        if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10)))
          code = static_cast<std::uint16_t>(kbF1 + ((ch - KEY_F(1)) << 8));
        break;
    }
    if (code == 0) return false;
    event = Event::Key(code);
    return true;
  }
  switch (ch) {
    case 27: {
      // ESC followed at once by a letter or digit is an Alt key.
      wint_t next = 0;
      wtimeout(stdscr, 5);
      int k = wget_wch(stdscr, &next);
      nodelay(stdscr, TRUE);
      if (k == OK && next < 128 && AltCode(static_cast<char>(next)) != 0) {
        event = Event::Key(AltCode(static_cast<char>(next)));
        return true;
      }
      if (k == OK || k == KEY_CODE_YES) {
        keyPending_ = true;
        pendingKind_ = k;
        pendingChar_ = next;
      }
      event = Event::Key(kbEsc);
      return true;
    }
    case 9: event = Event::Key(kbTab); return true;
    case 13:
    case 10: event = Event::Key(kbEnter); return true;
    case 8:
    case 127: event = Event::Key(kbBack); return true;
    default: break;
  }
  if (ch >= 1 && ch <= 26) {
    event = Event::Key(CtrlCode(static_cast<char>('A' + ch - 1)));
    return true;
  }
  if (ch < 0x20) return false;
  unsigned char code = ch < 0x80 ? static_cast<unsigned char>(ch) : platform::UnicodeToCp437(static_cast<char32_t>(ch));
  event = Event::Key(CharKey(code));
  return true;
}

}  // namespace vk::tv
