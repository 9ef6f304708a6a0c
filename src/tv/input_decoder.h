#pragma once
// Turns what the terminal delivers into the console's events: the results of
// curses reads, one (kind, code) pair each, in the form wget_wch reports them:
//   (OK, byte)            one byte of input (the driver reads bytes and lets
//                         this decoder assemble UTF-8, so that one invalid
//                         byte costs only itself and never the keys after it)
//   (KEY_CODE_YES, key)   a key curses recognised from the terminal's
//                         description (KEY_UP, KEY_F(10), ...)
//   (ERR, 0)              nothing more came within the quick-escape time
// Esc, then a letter or digit at once, is an Alt key; Esc with nothing after
// it is Esc. Key sequences curses did not recognise (xterm's modified keys,
// SS3 keys) and mouse reports (X10 and SGR) are decoded here.
//
//   InputDecoder decoder({.utf8 = true});
//   decoder.Feed(OK, 0x1B);
//   decoder.Feed(OK, 'x');            // decoder.Take(e): Alt-X
//   if (decoder.Pending()) ...        // wait the quick-escape time, then Feed(ERR, 0)
//
// Mouse presses outside the screen are dropped; a release ends the press
// wherever it happens, and moves are reported only while a button is held,
// both with the position pulled onto the screen. A wheel notch on the screen
// is an evMouseWheel; sideways wheel reports and keys the console has no
// code for give no event. Double clicks are the driver's
// business (they depend on time).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tv/event.h"

namespace vk::tv {

struct InputDecoderOptions {
  // The terminal's character set is UTF-8; otherwise a byte from 0x80 up is
  // one character of the locale's own set, named by narrowToUnicode.
  bool utf8 = true;
  std::function<char32_t(unsigned char)> narrowToUnicode;
  // Curses key codes the terminal description defines at run time (xterm's
  // modified keys such as kLFT5), with the console key each stands for.
  std::vector<std::pair<int, std::uint16_t>> extraKeys;
  Point screenSize{80, 25};
};

class InputDecoder {
 public:
  explicit InputDecoder(InputDecoderOptions options);

  // One read result; decoded events become available to Take.
  void Feed(int kind, std::uint32_t code);
  // True while a sequence has begun and waits for its rest (then the reader
  // waits the quick-escape time and feeds ERR if nothing comes).
  bool Pending() const { return state_ != State::kGround; }
  bool Take(Event& event);

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kX10, kSgr, kUtf8, kDiscard };

  void Ground(int kind, std::uint32_t code);
  void Escape(int kind, std::uint32_t code);
  void Csi(int kind, std::uint32_t code);
  void Ss3(int kind, std::uint32_t code);
  void X10(int kind, std::uint32_t code);
  void Sgr(int kind, std::uint32_t code);
  void Utf8(int kind, std::uint32_t code);
  // The rest of a sequence too long to be any key or report, to its final byte.
  void Discard(int kind, std::uint32_t code);

  void CursesKey(std::uint32_t key);
  void Byte(unsigned char byte);
  void Character(char32_t ch);
  void CsiFinal(char final);
  void MouseReport(int button, int x, int y, bool release);
  void Emit(const Event& event) { events_.push_back(event); }
  void EmitKey(std::uint16_t code) { events_.push_back(Event::Key(code)); }
  std::vector<int> Parameters() const;

  InputDecoderOptions options_;
  State state_ = State::kGround;
  std::string sequence_;   // parameter bytes of a CSI or SGR sequence
  std::vector<int> x10_;   // bytes of an X10 report read so far
  char32_t utf8Char_ = 0;  // the character being assembled
  int utf8Left_ = 0, utf8Length_ = 0;
  std::uint8_t heldButtons_ = 0;  // the button of the press still held, 0 for none
  std::deque<Event> events_;
};

// The events a whole sequence of read results gives, with nothing waiting at
// its end (an unfinished sequence is ended as by the quick-escape time).
std::vector<Event> DecodeInput(const std::vector<std::pair<int, std::uint32_t>>& reads,
                               InputDecoderOptions options = {});

}  // namespace vk::tv
