#pragma once
// Text from outside the program (file names, options, type names, the
// environment) on its way to a terminal. A terminal obeys control characters,
// so a name that holds ESC or BEL could set the window title, move the cursor
// or recolour the screen; written out as \e, \a or \xNN it is only shown.
#include <string>
#include <string_view>

namespace vk::platform {

// The UTF-8 text with every control character written out: BEL, BS, TAB, LF,
// VT, FF, CR and ESC as \a \b \t \n \v \f \r \e, the other C0 codes, DEL and
// the C1 codes U+0080..U+009F as \xNN (a C1 code byte by byte), and every byte
// that is not part of a well-formed UTF-8 character as \xNN. All else stays.
std::string TerminalText(std::string_view utf8);

// The same for a CP437 text, where only the C0 codes and DEL are control
// characters and every byte from 0x80 up is a character.
std::string TerminalTextCp437(std::string_view cp437);

}  // namespace vk::platform
