#include "sim/card_config.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/card_base.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "platform/text_helpers.h"
#include "sim/bounded_read.h"

namespace vk::sim {

namespace {

// N of "socketN" (N = 1 .. 8, already lower case); 0 for any other word.
int SocketNumber(const std::string& word) {
  return word.size() == 7 && word.compare(0, 6, "socket") == 0 && word[6] >= '1' && word[6] <= '8' ? word[6] - '0' : 0;
}

// "auf dem Standardadapter" (where) and "auf den Standardadapter" (onto).
std::string OnAdapter(AdapterKind adapter, bool onto) {
  const std::string article = onto ? "auf den " : "auf dem ";
  switch (adapter) {
    case AdapterKind::Standard: return article + "Standardadapter";
    case AdapterKind::Gang: return article + "Gangadapter";
    case AdapterKind::Wide16: return article + "16-Bit-Adapter";
    case AdapterKind::Gal: return article + "GAL-Adapter";
    case AdapterKind::None: return onto ? "auf eine Karte ohne Adapter" : "auf einer Karte ohne Adapter";
  }
  return "";
}

bool Fits(const ChipKind& kind, AdapterKind adapter) {
  switch (adapter) {
    case AdapterKind::Standard: return FamilyFitsAdapter(kind.typeFile, vk::AdapterKind::Standard);
    case AdapterKind::Gang: return FamilyFitsAdapter(kind.typeFile, vk::AdapterKind::Gang);
    case AdapterKind::Wide16: return FamilyFitsAdapter(kind.typeFile, vk::AdapterKind::Wide16);
    case AdapterKind::Gal: return FamilyFitsAdapter(kind.typeFile, vk::AdapterKind::Gal);
    case AdapterKind::None: return false;
  }
  return false;
}

// "conf/lab.cfg" gives "conf", "lab.cfg" gives "." and "/lab.cfg" gives "/" rather than nothing.
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// "conf/lab.old.cfg" gives "lab.old": only the last extension goes. A leading dot starts a name
// and is kept, so ".lab" stays ".lab". The result begins the default contents file names.
std::string StemOf(const std::string& path) {
  const auto slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name.empty() ? "card" : name;
}

// An absolute path ignores dir. The rest is tidied as text, without looking at the disk: "conf"
// and "../state" give "state".
std::string Join(const std::string& dir, const std::string& path) {
  if (path.empty() || path[0] == '/' || dir.empty()) return path;
  return std::filesystem::path(dir + "/" + path).lexically_normal().string();
}

class Parser {
 public:
  Parser(const std::string& fileName, CardConfig& config) : fileName_(fileName), config_(config) {}

  bool Run(std::string_view text) {
    int lineNo = 0;
    while (!text.empty()) {
      ++lineNo;
      const auto end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      // A "#" starts a comment anywhere, even inside a value, so no file name here can contain
      // one.
      if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
      line = platform::Trim(line);
      if (line.empty()) continue;
      if (!Line(lineNo, line)) return false;
    }
    return Finish();
  }

  const std::string& error() const { return error_; }

 private:
  // The return value is false so that a caller can report and leave in one statement.
  bool Fail(int line, const std::string& what) {
    error_ = "Simulationsdatei " + fileName_ + ", Zeile " + std::to_string(line) + ": " + what;
    return false;
  }

  // Each key may appear once.
  bool Once(int line, const std::string& key) {
    for (const auto& [k, l] : seen_)
      if (k == key) return Fail(line, "\"" + key + "\" steht schon in Zeile " + std::to_string(l));
    seen_.emplace_back(key, line);
    return true;
  }

  bool Line(int line, std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return Fail(line, "\"=\" fehlt (Schlüssel = Wert)");
    const std::string key = platform::ToLower(platform::Trim(text.substr(0, eq)));
    const std::string_view value = platform::Trim(text.substr(eq + 1));
    if (value.empty()) return Fail(line, "zu \"" + key + "\" fehlt der Wert");
    if (key == "fault") {
      faults_.push_back({line, platform::SplitWords(value)});
      return true;
    }
    if (!Once(line, key)) return false;
    const std::string word = platform::ToLower(value);
    if (key == "adapter") {
      static const std::pair<const char*, AdapterKind> names[] = {{"standard", AdapterKind::Standard},
                                                                  {"gang", AdapterKind::Gang},
                                                                  {"16bit", AdapterKind::Wide16},
                                                                  {"gal", AdapterKind::Gal},
                                                                  {"none", AdapterKind::None}};
      for (const auto& [name, kind] : names)
        if (word == name) {
          config_.adapter = kind;
          return true;
        }
      return Fail(line, "unbekannter Adapter \"" + std::string(value) + "\" (standard, gang, 16bit, gal oder none)");
    }
    if (key == "base") {
      const auto base = platform::ParseNumber(value);
      if (!base || !platform::IsCardBase(*base))
        return Fail(line, "ungültige Basisadresse \"" + std::string(value) + "\" (" + platform::CardBaseLowestText() +
                              " bis " + platform::CardBaseHighestText() + ")");
      config_.base = static_cast<std::uint16_t>(*base);
      return true;
    }
    if (key == "speed") {
      if (word != "real" && word != "instant")
        return Fail(line, "unbekannte Geschwindigkeit \"" + std::string(value) + "\" (real oder instant)");
      config_.instant = word == "instant";
      return true;
    }
    if (key == "seed") {
      const auto seed = platform::ParseNumber(value);
      if (!seed) return Fail(line, "ungültige Zahl \"" + std::string(value) + "\"");
      config_.seed = *seed;
      return true;
    }
    if (key == "state") {
      config_.stateDir = Join(DirectoryOf(fileName_), std::string(value));
      stateSet_ = true;
      return true;
    }
    if (const int n = SocketNumber(key)) {
      const auto words = platform::SplitWords(value);
      if (words.empty()) return Fail(line, "zu \"" + key + "\" fehlt der Wert");
      if (words.size() > 2) return Fail(line, "zu viele Angaben (Chip und höchstens eine Inhaltsdatei)");
      SocketConfig& socket = config_.sockets[static_cast<std::size_t>(n - 1)];
      if (platform::ToLower(words[0]) == "empty") {
        if (words.size() > 1) return Fail(line, "ein leerer Sockel hat keine Inhaltsdatei");
        socket.kind = nullptr;
      } else {
        socket.kind = FindChipKind(words[0]);
        if (!socket.kind) return Fail(line, "unbekannter Chip \"" + words[0] + "\" (" + ChipKindNames() + ")");
        if (words.size() > 1) socket.contentsFile = words[1];
      }
      socketLines_[static_cast<std::size_t>(n - 1)] = line;
      return true;
    }
    return Fail(line, "unbekannter Schlüssel \"" + key + "\"");
  }

  // Sockets come before faults, because Fault looks at the chip each socket ended up with.
  bool Finish() {
    const int count = SocketCount(config_.adapter);
    for (int n = 1; n <= 8; ++n) {
      SocketConfig& socket = config_.sockets[static_cast<std::size_t>(n - 1)];
      const int line = socketLines_[static_cast<std::size_t>(n - 1)];
      if (!line) {
        // An unmentioned socket gets the adapter's default chip, not an empty place: a gang
        // adapter with only "socket3 = empty" has seven chips. Sockets beyond the adapter's count
        // stay without one.
        socket.kind = n <= count ? CardConfig::For(config_.adapter).sockets[0].kind : nullptr;
        continue;
      }
      if (n > count)
        return Fail(line, "Sockel " + std::to_string(n) + " gibt es " + OnAdapter(config_.adapter, false) + " nicht");
      if (socket.kind && !Fits(*socket.kind, config_.adapter))
        return Fail(line, std::string("ein ") + socket.kind->name + " passt nicht " + OnAdapter(config_.adapter, true));
    }
    for (const auto& [line, words] : faults_)
      if (!Fault(line, words)) return false;
    if (!stateSet_) config_.stateDir = DefaultStateDir();
    config_.name = StemOf(fileName_);
    return true;
  }

  // On failure the message is already stored, so callers just return false.
  std::optional<std::uint32_t> Number(int line, const std::string& word) {
    const auto n = platform::ParseNumber(word);
    if (!n) Fail(line, "ungültige Zahl \"" + word + "\"");
    return n;
  }

  bool Fault(int line, const std::vector<std::string>& words) {
    if (words.empty()) return Fail(line, "zu \"fault\" fehlt der Wert");
    const std::string first = platform::ToLower(words[0]);
    if (first == "gangsocketfails") {
      if (words.size() != 2) return Fail(line, "\"gangSocketFails\" erwartet: SOCKELNUMMER");
      if (config_.adapter != AdapterKind::Gang)
        return Fail(line, "\"gangSocketFails\" gibt es nur auf dem Gangadapter");
      const auto n = Number(line, words[1]);
      if (!n) return false;
      if (*n < 1 || *n > 8) return Fail(line, "Sockel " + words[1] + " gibt es auf dem Gangadapter nicht");
      config_.sockets[*n - 1].fails = true;
      return true;
    }
    const int n = SocketNumber(first);
    if (n == 0) return Fail(line, "Fehlerangabe beginnt mit dem Sockel (socket1 ... socket8) oder mit gangSocketFails");
    if (n > SocketCount(config_.adapter))
      return Fail(line, "Sockel " + std::to_string(n) + " gibt es " + OnAdapter(config_.adapter, false) + " nicht");
    SocketConfig& socket = config_.sockets[static_cast<std::size_t>(n - 1)];
    if (words.size() < 2) return Fail(line, "die Fehlerart fehlt");
    const std::string what = platform::ToLower(words[1]);
    const std::size_t args = words.size() - 2;
    if (what == "emptysocket") {
      if (args) return Fail(line, "\"emptySocket\" erwartet keine weiteren Angaben");
      socket.kind = nullptr;
      return true;
    }
    static const std::pair<const char*, const char*> forms[] = {{"noterased", "ADRESSE WERT"},
                                                                {"neverprograms", "ADRESSE"},
                                                                {"needspulses", "ADRESSE PULSE"},
                                                                {"unstable", "ADRESSE"},
                                                                {"stuckbit", "BIT WERT"}};
    const char* form = nullptr;
    for (const auto& [name, f] : forms)
      if (what == name) form = f;
    if (!form)
      return Fail(line, "unbekannte Fehlerart \"" + words[1] +
                            "\" (notErased, neverPrograms, needsPulses, unstable, stuckBit, emptySocket)");
    const std::size_t expected = std::string_view(form).find(' ') == std::string_view::npos ? 1 : 2;
    if (args != expected) return Fail(line, "\"" + words[1] + "\" erwartet: " + form);
    if (!socket.kind) return Fail(line, "Sockel " + std::to_string(n) + " ist leer");
    const ChipKind& kind = *socket.kind;
    if (IsGal(kind))
      return Fail(line, std::string("\"") + words[1] + "\" gilt nur für EPROMs, nicht für den " + kind.name);
    const auto a = Number(line, words[2]);
    if (!a) return false;
    std::optional<std::uint32_t> b;
    if (expected == 2 && !(b = Number(line, words[3]))) return false;
    const std::uint32_t maxValue = kind.wide ? 0xFFFF : 0xFF;
    if (what == "stuckbit") {
      if (*a >= (kind.wide ? 16u : 8u)) return Fail(line, "Bit " + words[2] + " gibt es beim " + kind.name + " nicht");
      if (*b > 1) return Fail(line, "ein Bit ist 0 oder 1, nicht " + words[3]);
      socket.faults.stuckBits.push_back({static_cast<int>(*a), *b == 1});
      return true;
    }
    if (*a >= kind.cells)
      return Fail(line, "Adresse " + words[2] + " liegt außerhalb des " + kind.name + " (bis 0x" +
                            HexText(kind.cells - 1, 1) + ")");
    if (what == "noterased") {
      if (*b > maxValue) return Fail(line, "Wert " + words[3] + " ist zu groß für den " + kind.name);
      socket.faults.notErased.push_back({*a, static_cast<std::uint16_t>(*b)});
    } else if (what == "neverprograms") {
      socket.faults.neverPrograms.push_back(*a);
    } else if (what == "needspulses") {
      if (*b < 1 || *b > 65535) return Fail(line, "Pulszahl " + words[3] + " ungültig (1 bis 65535)");
      socket.faults.needsPulses.push_back({*a, *b});
    } else {
      socket.faults.unstable.push_back(*a);
    }
    return true;
  }

  const std::string& fileName_;
  CardConfig& config_;
  std::string error_;
  std::vector<std::pair<std::string, int>> seen_;
  std::vector<std::pair<int, std::vector<std::string>>> faults_;
  std::array<int, 8> socketLines_{};
  bool stateSet_ = false;
};

}  // namespace

int SocketCount(AdapterKind adapter) {
  switch (adapter) {
    case AdapterKind::Gang: return 8;
    case AdapterKind::None: return 0;
    default: return 1;
  }
}

CardConfig CardConfig::For(AdapterKind adapter, const ChipKind* kind) {
  CardConfig config;
  config.adapter = adapter;
  if (!kind) {
    // For None this still picks the EPROM, but with a count of 0 no socket receives it.
    kind = adapter == AdapterKind::Wide16 ? &DefaultWideKind()
           : adapter == AdapterKind::Gal  ? &DefaultGalKind()
                                          : &DefaultEpromKind();
  }
  for (int n = 0; n < SocketCount(adapter); ++n) config.sockets[static_cast<std::size_t>(n)].kind = kind;
  return config;
}

// socket counts from 1 and must be within 1 to 8, as it indexes the array. With name "lab", socket
// 2 and an EPROM kind named "X", the default is "lab-socket2-X.bin" under stateDir; a file named
// in the configuration replaces it, and an absolute one is not placed under stateDir.
std::string ContentsPath(const CardConfig& config, int socket) {
  const SocketConfig& s = config.sockets[static_cast<std::size_t>(socket - 1)];
  if (config.stateDir.empty() || !s.kind) return "";
  std::string file = s.contentsFile;
  if (file.empty())
    file = config.name + "-socket" + std::to_string(socket) + "-" + s.kind->name + (IsGal(*s.kind) ? ".gal" : ".bin");
  return Join(config.stateDir, file);
}

bool ParseCardConfig(std::string_view text, const std::string& fileName, CardConfig& out, std::string& error) {
  // Parsing fills a local config, so out keeps its old contents when a line is wrong.
  CardConfig config;
  Parser parser(fileName, config);
  if (!parser.Run(text)) {
    error = platform::Cp437(parser.error());
    return false;
  }
  out = std::move(config);
  return true;
}

bool LoadCardConfig(const std::string& path, CardConfig& out, std::string& text, std::string& error) {
  std::string problem;
  switch (ReadBounded(path, kMaxConfigBytes, "Simulationsdatei", text, problem)) {
    // A missing configuration is an error like the others, and ReadBounded leaves its message to
    // the caller.
    case BoundedRead::Missing: problem = "Simulationsdatei " + path + " kann nicht gelesen werden"; break;
    case BoundedRead::Failed: break;
    case BoundedRead::Read: return ParseCardConfig(text, path, out, error);
  }
  error = platform::Cp437(problem);
  return false;
}

std::string DefaultStateDir() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/veldraskonit";
  // A HOME that does not exist gets no state tree made under it.
  const char* home = std::getenv("HOME");
  struct stat st {};
  if (home && home[0] == '/' && ::stat(home, &st) == 0 && S_ISDIR(st.st_mode))
    return std::string(home) + "/.local/state/veldraskonit";
  return "";
}

}  // namespace vk::sim
