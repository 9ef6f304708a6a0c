#include "tv/input_decoder.h"

// Has to stand before curses.h, which reads it to decide whether to declare its wide-character
// interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tv/keys.h"

namespace vk::tv {
namespace {

using Reads = std::vector<std::pair<int, std::uint32_t>>;

// Bytes as they arrive one read each.
Reads Bytes(const std::string& s) {
  Reads r;
  // Through a signed char a byte such as 0xC3 would be widened to 0xFFFFFFC3; unsigned keeps it at
  // 0xC3.
  for (unsigned char c : s) r.emplace_back(OK, c);
  return r;
}
// The status, not the number, marks the value as a key code, so it cannot be mistaken for a
// character.
Reads Key(int key) { return {{KEY_CODE_YES, static_cast<std::uint32_t>(key)}}; }
Reads operator+(Reads a, const Reads& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const Reads kPause = {{ERR, 0}};  // the quick-escape time passes

// "key 2D00", "down 10,5 L", "move 4,4 R", "up 0,0", "wheel 3,3 -1" per event.
std::string Describe(const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events) {
    char text[48];
    const char* button = e.mouse.buttons == mbLeftButton ? "L" : e.mouse.buttons == mbRightButton ? "R" : "-";
    if (e.what == evKeyDown)
      std::snprintf(text, sizeof text, "key %04X", e.keyDown.keyCode);
    else if (e.what == evMouseDown)
      std::snprintf(text, sizeof text, "down %d,%d %s", e.mouse.where.x, e.mouse.where.y, button);
    else if (e.what == evMouseMove)
      std::snprintf(text, sizeof text, "move %d,%d %s", e.mouse.where.x, e.mouse.where.y, button);
    else if (e.what == evMouseUp)
      std::snprintf(text, sizeof text, "up %d,%d", e.mouse.where.x, e.mouse.where.y);
    else if (e.what == evMouseWheel)
      std::snprintf(text, sizeof text, "wheel %d,%d %+d", e.mouse.where.x, e.mouse.where.y, e.mouse.wheel);
    else
      std::snprintf(text, sizeof text, "event %04X", e.what);
    if (!out.empty()) out += ", ";
    out += text;
  }
  return out;
}

// The format must stay the same as the key format in Describe, since the two texts are compared.
std::string KeyText(std::uint16_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "key %04X", code);
  return text;
}
std::string KeyTexts(std::initializer_list<std::uint16_t> codes) {
  std::string out;
  for (std::uint16_t c : codes) out += (out.empty() ? "" : ", ") + KeyText(c);
  return out;
}

struct Case {
  const char* name;
  Reads reads;
  std::string expected;
};

// Each case is decoded by a call of its own, so a sequence left unfinished in one cannot run into
// the next.
void Check(const std::vector<Case>& cases, const InputDecoderOptions& options = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(DecodeInput(c.reads, options)), c.expected);
  }
}

// Some literals are split because a hex escape takes in every hex digit after it: "\x1bE" would be
// read as one number, not as Esc and E. In sequences such as ESC [1;5D the second number is 1 plus
// the modifiers, with Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl while 2 and 3 leave the arrow plain.
// Typed characters come out in CP437: ü arrives as C3 BC and becomes 0x81.
TEST(InputDecoderTest, KeysFromCursesAndFromRawSequences) {
  Check({
      {"Esc alone", Bytes("\x1b"), KeyText(kbEsc)},
      {"Esc, then a letter within the quick-escape time: Alt", Bytes("\x1bx"), KeyText(kbAltX)},
      {"Alt with a capital letter and a digit",
       Bytes("\x1b"
             "E\x1b"
             "3"),
       KeyTexts({kbAltE, AltCode('3')})},
      {"Esc, a pause, then a letter: two keys", Bytes("\x1b") + kPause + Bytes("x"), KeyTexts({kbEsc, CharKey('x')})},
      {"Esc twice", Bytes("\x1b\x1b"), KeyTexts({kbEsc, kbEsc})},
      {"Esc and an arrow at once", Bytes("\x1b") + Key(KEY_UP), KeyTexts({kbEsc, kbUp})},
      {"Alt-Space for the system menu", Bytes("\x1b "), KeyText(kbAltSpace)},
      {"F1 and F10 from curses", Key(KEY_F(1)) + Key(KEY_F(10)), KeyTexts({kbF1, kbF10})},
      {"F-keys as raw sequences", Bytes("\x1bOP\x1b[15~\x1b[21~"), KeyTexts({kbF1, kbF5, kbF10})},
      {"arrows, Home and Page keys from curses", Key(KEY_LEFT) + Key(KEY_HOME) + Key(KEY_NPAGE),
       KeyTexts({kbLeft, kbHome, kbPgDn})},
      {"Ctrl with arrows, Home and PgUp", Bytes("\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[5;5~"),
       KeyTexts({kbCtrlLeft, kbCtrlRight, kbCtrlHome, kbCtrlPgUp})},
      {"Shift and Alt leave an arrow plain", Bytes("\x1b[1;2A\x1b[1;3B"), KeyTexts({kbUp, kbDown})},
      {"Shift-Tab from curses and raw", Key(KEY_BTAB) + Bytes("\x1b[Z"), KeyTexts({kbShiftTab, kbShiftTab})},
      {"DEL is Backspace, the Delete key is Del", Bytes("\x7f") + Key(KEY_DC) + Bytes("\x1b[3~"),
       KeyTexts({kbBack, kbDel, kbDel})},
      {"Tab, Enter, ^H", Bytes("\t\r\n\b"), KeyTexts({kbTab, kbEnter, kbEnter, kbBack})},
      {"Ctrl letters", Bytes("\x01\x1a"), KeyTexts({0x1E01, 0x2C1A})},
      {"typed ü and ß in UTF-8", Bytes("\xc3\xbc\xc3\x9f"), KeyTexts({CharKey(0x81), CharKey(0xE1)})},
      {"unknown sequences give nothing", Bytes("\x1b[99~\x1b[I") + Bytes("a"), KeyText(CharKey('a'))},
  });
}

// The letter after each bad sequence must survive. C3 C3 BC loses only its first byte, as the
// second starts a valid ü. C0 AF and E0 80 AF are longer spellings of "/", and ED A0 80 would be
// the surrogate U+D800; none of them may type anything.
TEST(InputDecoderTest, InvalidUtf8CostsOnlyItsOwnBytes) {
  Check({
      {"a lone continuation byte",
       Bytes("\x85"
             "A"),
       KeyText(CharKey('A'))},
      {"a lead cut short by a letter",
       Bytes("\xc3"
             "A"),
       KeyText(CharKey('A'))},
      {"a lead cut short by another lead", Bytes("\xc3\xc3\xbc"), KeyText(CharKey(0x81))},
      {"over-long forms and surrogates",
       Bytes("\xc0\xaf\xe0\x80\xaf\xed\xa0\x80"
             "b"),
       KeyText(CharKey('b'))},
      {"a byte that is never UTF-8",
       Bytes("\xff"
             "B"),
       KeyText(CharKey('B'))},
      {"a character outside CP437 types nothing",
       Bytes("\xe2\x82\xac"
             "c"),
       KeyText(CharKey('c'))},
      {"a character left unfinished at the end", Bytes("\xc3"), ""},
  });
}

TEST(InputDecoderTest, EightBitLocaleTakesEachByteAsOneCharacter) {
  InputDecoderOptions latin1;
  latin1.utf8 = false;
  // Latin-1 bytes equal their Unicode values, so 0xFC is U+00FC and comes out as CP437 0x81. 0xC4
  // gives 0x8E by itself, where UTF-8 would wait for a second byte.
  latin1.narrowToUnicode = [](unsigned char b) { return static_cast<char32_t>(b); };
  Check({{"ü in Latin-1", Bytes("\xfc"), KeyText(CharKey(0x81))},
         {"a byte that would start UTF-8",
          Bytes("\xc4"
                "A"),
          KeyTexts({CharKey(0x8E), CharKey('A')})}},
        latin1);
}

TEST(InputDecoderTest, ModifiedKeysTheTerminalDescriptionDefines) {
  InputDecoderOptions options;
  // 600 and 601 lie above KEY_MAX (511), where ncurses puts keys it has no fixed name for; 602 is
  // not in the table and gives nothing.
  options.extraKeys = {{600, kbCtrlLeft}, {601, kbCtrlEnd}};
  Check({{"defined at run time", Key(600) + Key(601), KeyTexts({kbCtrlLeft, kbCtrlEnd})},
         {"an undefined curses code", Key(602), ""}},
        options);
}

// X10 report: ESC [ M, then button, column and row, each plus 32 (and the
// coordinates counted from 1).
std::string X10(int button, int x, int y) {
  // X10(0, 20, 10) sends the bytes 32, 53 and 43 after the prefix. One byte ends at 255, so column
  // 223 is the last it can name.
  return std::string("\x1b[M") + static_cast<char>(button + 32) + static_cast<char>(x + 33) + static_cast<char>(y + 33);
}
// Coordinates are decimal and counted from 1: Sgr(0, 10, 5, 'M') gives ESC [<0;11;6M. The final
// 'm' marks a release, which unlike in X10 still names its button.
std::string Sgr(int button, int x, int y, char final) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + final;
}

TEST(InputDecoderTest, MouseReports) {
  Check({
      {"SGR press and release", Bytes(Sgr(0, 10, 5, 'M') + Sgr(0, 10, 5, 'm')), "down 10,5 L, up 10,5"},
      {"SGR right button", Bytes(Sgr(2, 3, 4, 'M') + Sgr(2, 3, 4, 'm')), "down 3,4 R, up 3,4"},
      {"SGR drag", Bytes(Sgr(0, 5, 5, 'M') + Sgr(32, 6, 5, 'M') + Sgr(32, 7, 6, 'M') + Sgr(0, 7, 6, 'm')),
       "down 5,5 L, move 6,5 L, move 7,6 L, up 7,6"},
      {"motion with no button held", Bytes(Sgr(35, 6, 5, 'M') + Sgr(32, 6, 5, 'M')), ""},
      {"the wheel clicks nothing, it turns", Bytes(Sgr(64, 10, 10, 'M') + Sgr(65, 10, 10, 'M') + "a"),
       "wheel 10,10 -1, wheel 10,10 +1, " + KeyText(CharKey('a'))},
      {"a sideways wheel and one off the screen", Bytes(Sgr(66, 1, 1, 'M') + Sgr(67, 1, 1, 'M') + Sgr(65, 300, 1, 'M')),
       ""},
      {"the top-left cell", Bytes(Sgr(0, 0, 0, 'M') + Sgr(0, 0, 0, 'm')), "down 0,0 L, up 0,0"},
      {"column 0 of the report lies off the screen", Bytes(Sgr(0, -1, 3, 'M')), ""},
      {"a press past column 223 lies off the screen", Bytes(Sgr(0, 300, 3, 'M')), ""},
      {"a release past column 223 ends the press at the edge", Bytes(Sgr(0, 79, 0, 'M') + Sgr(0, 300, 30, 'm')),
       "down 79,0 L, up 79,24"},
      {"X10 press and release at the top-left", Bytes(X10(0, 0, 0) + X10(3, 0, 0)), "down 0,0 L, up 0,0"},
      {"X10 drag", Bytes(X10(0, 20, 10) + X10(32, 21, 10) + X10(3, 21, 10)), "down 20,10 L, move 21,10 L, up 21,10"},
      {"X10 bytes from 0x80 are coordinates, not UTF-8", Bytes(X10(0, 5, 5) + "\x1b[M" + "\x40\xff\x26" + X10(3, 5, 5)),
       "down 5,5 L, move 79,5 L, up 5,5"},
      {"X10 coordinate past 223 sent as 0", Bytes(X10(0, 5, 5) + std::string("\x1b[M#\0&", 6)), "down 5,5 L, up 0,5"},
      {"X10 wheel", Bytes(X10(64, 5, 5) + X10(65, 5, 5)), "wheel 5,5 -1, wheel 5,5 +1"},
      {"the middle button has no use", Bytes(Sgr(1, 5, 5, 'M') + Sgr(1, 5, 5, 'm')), ""},
      {"a report cut short, then a key", Bytes("\x1b[<0;1") + kPause + Bytes("z"), KeyText(CharKey('z'))},
      {"an endless report is dropped", Bytes("\x1b[<" + std::string(40, '1') + "M" + "q"), KeyTexts({CharKey('q')})},
  });
}

}  // namespace
}  // namespace vk::tv
