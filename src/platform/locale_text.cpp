/*
 * Converts CP437 text for the terminal by switching the calling thread to the environment's locale
 * for the length of one call. LocaleText asks Utf8Locale which way to go, then converts byte by
 * byte, with PlainReplacement for what the set lacks.
 */
#include "platform/locale_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <cwchar>

#include "platform/cp437.h"

namespace vk::platform {

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// One character stands for one, so that columns keep their width: 'ß' becomes "s", not "ss".
char PlainReplacement(char32_t u) {
  switch (u) {
    case U'ä':
    case U'à':
    case U'á':
    case U'â':
    case U'å': return 'a';
    case U'Ä':
    case U'Å': return 'A';
    case U'ö':
    case U'ò':
    case U'ó':
    case U'ô': return 'o';
    case U'Ö': return 'O';
    case U'ü':
    case U'ù':
    case U'ú':
    case U'û': return 'u';
    case U'Ü': return 'U';
    case U'é':
    case U'è':
    case U'ê':
    case U'ë': return 'e';
    case U'É': return 'E';
    case U'ß': return 's';
    case U'≡': return '=';
    case U'▀':
    case U'▄':
    case U'▌':
    case U'▐': return ' ';
    default: return '?';
  }
}

std::string LocaleText(std::string_view cp437) {
  // A locale object of its own, so that the process's locale is left alone.
  locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (environment == static_cast<locale_t>(0)) environment = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  // From here nl_langinfo and wctob follow this locale, in this thread only.
  const locale_t before = uselocale(environment);
  const bool utf8 = Utf8Locale();
  std::string text;
  for (const char c : cp437) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      text += c;
    } else if (utf8) {
      text += Utf8(std::string_view(&c, 1));
    } else {
      const char32_t u = Cp437ToUnicode(code);
      const int byte = wctob(static_cast<wint_t>(u));
      // wctob gives EOF, a negative number, when the set has no single byte for u; the bound also
      // refuses the control codes 0x80 to 0x9F. In ISO 8859-1 'ä' gives 0xE4 and is kept.
      text += byte >= 0xA0 ? static_cast<char>(byte) : PlainReplacement(u);
    }
  }
  // The old locale must be back in place before the object is freed, as a locale in use must not
  // be.
  uselocale(before);
  freelocale(environment);
  return text;
}

}  // namespace vk::platform
