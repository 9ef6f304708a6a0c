#pragma once
// Key codes as the console reports them: the classic 16-bit PC codes, scan code
// in the high byte and character code in the low byte. A printable key carries
// its CP437 character in the low byte (compare typed text by Event::CharCode()).
#include <cstdint>
#include <string>

namespace vk::tv {

constexpr std::uint16_t kbNoKey = 0x0000;
constexpr std::uint16_t kbEsc = 0x011B, kbEnter = 0x1C0D, kbTab = 0x0F09, kbShiftTab = 0x0F00;
constexpr std::uint16_t kbBack = 0x0E08, kbSpace = 0x3920;
// Alt-Space stands for the "~\xF0~" (system) menu: AltLetter gives 0xF0 for it.
constexpr std::uint16_t kbAltSpace = 0x0200;
constexpr std::uint16_t kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00;
constexpr std::uint16_t kbHome = 0x4700, kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100;
constexpr std::uint16_t kbIns = 0x5200, kbDel = 0x5300;
constexpr std::uint16_t kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600;
constexpr std::uint16_t kbCtrlHome = 0x7700, kbCtrlEnd = 0x7500;
constexpr std::uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00;
constexpr std::uint16_t kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;

// Alt-letters: the letter's scan code in the high byte, no character.
constexpr std::uint16_t kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300;
constexpr std::uint16_t kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700;
constexpr std::uint16_t kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00;
constexpr std::uint16_t kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300;
constexpr std::uint16_t kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00;
constexpr std::uint16_t kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000;
constexpr std::uint16_t kbAltN = 0x3100, kbAltM = 0x3200;

// The PC scan code of a letter or digit key ('a'..'z', 'A'..'Z', '0'..'9'), 0 for others.
std::uint8_t ScanCodeOf(char c);
// Alt + letter or digit as a key code (0 when c has none). AltCode('x') == kbAltX.
std::uint16_t AltCode(char c);
// Ctrl + letter: character 1..26 with the letter's scan code (CtrlCode('y') == 0x1519).
std::uint16_t CtrlCode(char c);
// The letter (upper case) of an Alt key code, 0 when the code is no Alt-letter;
// for Alt-Space the CP437 code 0xF0 (the hot key of the system menu "~\xF0~").
char AltLetter(std::uint16_t keyCode);
// The key code a typed character arrives as: its scan code (for letters and
// digits) and the character. Other CP437 bytes arrive with scan code 0.
std::uint16_t CharKey(unsigned char c);
// The hot key of a "~x~" text, upper case; 0 when it has none.
char HotKey(const std::string& text);
// The text without its "~" marks (its width on the screen).
std::string StripHotKey(const std::string& text);

}  // namespace vk::tv
