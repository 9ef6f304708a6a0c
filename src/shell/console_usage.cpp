/*
 * Looks for the two long options by exact comparison and supplies the help text as one literal; it
 * reads no state and prints nothing itself. The match works at any position but heeds letter case,
 * unlike the letter options: "--HELP" is not found. ConsoleMain asks for help first, so help wins
 * when both are given.
 */
#include "shell/console_usage.h"

#include <algorithm>

namespace vk {

bool AsksForHelp(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--help") != args.end();
}

bool AsksForVersion(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--version") != args.end();
}

// The caller sends this through Cp437 before printing, so new text should keep to characters of
// that code page, as the umlauts and ß do.
std::string ConsoleUsage() {
  return "Aufruf: veldraskonit [Option ...]\n"
         "\n"
         "Bedienkonsole der Programmierkarte für EPROMs und GALs. Jede Option ist ein\n"
         "Argument: ihr Buchstabe (groß oder klein), gleich dahinter der Wert. Zahlen\n"
         "sind dezimal oder mit $ hexadezimal (in der Shell in Hochkommas: 'A$2A0').\n"
         "Die Optionen wirken der Reihe nach.\n"
         "\n"
         "  A<Adresse>  Basisadresse der Karte, $200 bis $2F0 (ohne A: $280)\n"
         "  S<Adresse>  Pufferadresse für die Binärdateien folgender L-Optionen\n"
         "  L<Datei>    Datei laden: *.hex als Intel-HEX, sonst binär; GAL: JEDEC\n"
         "  T<Typ>      Chiptyp wählen, zum Beispiel T27C256\n"
         "  Z           langsam lesen: 0,1 ms Wartezeit vor jedem Lesen vom Chip\n"
         "  --help      diese Hilfe zeigen und enden\n"
         "  --version   Programmname und Version zeigen und enden\n"
         "\n"
         "Umgebung:\n"
         "  VELDRASKONIT_CARD   sim (virtuelle Karte, Vorgabe), port, devport, none\n"
         "  VELDRASKONIT_SIM    Konfigurationsdatei der virtuellen Karte\n"
         "  VELDRASKONIT_TRACE  Datei, an die jeder Kartenzugriff angehängt wird\n"
         "\n"
         "Beispiel: veldraskonit Lrom.hex T27C256\n"
         "Exit-Status: 0 nach dem Ende mit Quit, 1 nach einem Fehler beim Start.\n"
         "Mehr: man veldraskonit\n";
}

}  // namespace vk
