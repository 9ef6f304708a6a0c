#include "files/jedec_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "buffer/fuse_map.h"
#include "chips/gal_kinds.h"
#include "files/jedec_writer.h"
#include "files/text_file_reader.h"

namespace vk {

namespace {

constexpr int kStx = 0x02;
// Where a decimal number stops growing: far beyond every fuse number.
constexpr std::uint64_t kHuge = 0xFFFFFFFF;
constexpr int kEtx = 0x03;

bool IsTokenChar(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "N" is the note field: free text up to its "*", so that the letters in a
// note are never taken for fields of their own.
bool IsFieldChar(int c) {
  return c == kEtx || c == 'C' || c == 'F' || c == 'G' || c == 'L' || c == 'N' || c == 'P' || c == 'Q';
}

// A GAL20V8's 2706 fuses take a few KB, even with a note on every line; a
// file far beyond that is not a fuse file.
constexpr std::uint64_t kLargestJedecFile = 1024 * 1024;

class JedecReader {
 public:
  JedecReader(TextFileReader& file, JedecRead& read) : file_(file), read_(read) {}

  void Run() {
    int c;
    do {
      c = Next();
    } while (c != kStx && !atEnd_);
    if (c != kStx) {
      read_.diagnostics.push_back({0, FileFault::NoFuseData, "no STX: not a fuse file"});
      return;
    }
    sum_ = kStx;
    while (continue_) {
      do {
        c = Next();
      } while (c != '*' && !atEnd_);
      do {
        c = Next();
      } while (!IsFieldChar(c) && !atEnd_);
      Act(c);
    }
    read_.fuseCount = fuseCount_;
    read_.pinCount = pinCount_;
    if (!read_.fuseData) read_.diagnostics.push_back({0, FileFault::NoFuseData, "no fuse data"});
  }

 private:
  // The next character; the one pushed back is seen again without being added
  // to the sum. Reading the file's last character ends reading after the field.
  int Next() {
    if (pushedBack_) {
      pushedBack_ = false;
      return current_;
    }
    current_ = file_.ReadChar();
    if (current_ == '\n') ++line_;
    if (current_ >= 0) sum_ = static_cast<std::uint16_t>(sum_ + current_);
    if (file_.AtEnd()) {
      atEnd_ = true;
      continue_ = false;
    }
    return current_;
  }

  // Blanks first, then a run of "0".."9" and "A".."F"; the character that
  // ends it is seen again by the next read.
  std::string Token() {
    int c = Next();
    while (c == ' ' && !atEnd_) c = Next();
    std::string token;
    while (IsTokenChar(c)) {
      token += static_cast<char>(c);
      if (atEnd_) return token;
      c = Next();
    }
    pushedBack_ = c >= 0;
    return token;
  }

  // A decimal number, held at kHuge when it is larger: a fuse number or count
  // beyond the map stays beyond it whatever its width. An empty token or one
  // with a letter in it ends reading.
  bool Decimal(std::uint32_t& value) {
    const std::string token = Token();
    std::uint64_t result = 0;
    for (char ch : token) {
      if (ch < '0' || ch > '9') {
        continue_ = false;
        return false;
      }
      result = std::min<std::uint64_t>(result * 10 + static_cast<std::uint64_t>(ch - '0'), kHuge);
    }
    if (token.empty()) {
      continue_ = false;
      return false;
    }
    value = static_cast<std::uint32_t>(result);
    return true;
  }

  static std::uint16_t HexValue(const std::string& token) {
    std::uint16_t result = 0;
    for (char ch : token) result = static_cast<std::uint16_t>(result * 16 + (ch <= '9' ? ch - '0' : ch - 'A' + 10));
    return result;
  }

  void Act(int field) {
    std::uint32_t number = 0;
    switch (field) {
      case 'C': Token(); break;
      case 'G': Decimal(number); break;
      case 'F':
        if (Decimal(number)) {
          const std::uint8_t value = number == 1 ? 1 : 0;
          for (std::uint32_t fuse = 0; fuse < std::min<std::uint32_t>(fuseCount_, kFuseCount); ++fuse)
            SetFuse(fuse, value);
          if (fuseCount_ > 0) read_.fuseData = true;
        }
        break;
      case 'L':
        if (Decimal(number)) FuseList(number);
        break;
      case 'Q': CountField(); break;
      case kEtx: {
        const std::uint16_t expected = sum_;
        const std::string token = Token();
        const std::uint16_t declared = HexValue(token);
        read_.declaredChecksum = declared;
        read_.textChecksum = expected;
        // "0000" is the standard's value for a checksum that was not computed.
        if (declared != expected && token != "0000") {
          read_.faulty = true;
          Diagnose(FileFault::TransmissionChecksum, "File-Checksummenfehler");
        }
        break;
      }
      default:  // "N", "P" and the end of the file: the next "*" starts the next field
        break;
    }
  }

  void FuseList(std::uint64_t fuse) {
    int c;
    do {
      c = Next();
      if (c == '0' || c == '1') {
        SetFuse(fuse++, static_cast<std::uint8_t>(c - '0'));
        read_.fuseData = true;
      }
    } while (c != '*' && !atEnd_);
    pushedBack_ = c == '*';
  }

  void CountField() {
    const int which = Next();
    if (which == 'F') {
      Decimal(fuseCount_);
    } else if (which == 'P') {
      Decimal(pinCount_);
    } else {
      continue_ = false;
    }
    // The A kinds are never chosen from a file: they share their base kind's counts.
    if (const auto kind = GalKindOfJedecCounts(fuseCount_, pinCount_))
      read_.galKind = static_cast<std::uint16_t>(*kind);
  }

  void SetFuse(std::uint64_t fuse, std::uint8_t value) {
    if (fuse < kFuseCount) read_.fuses[fuse] = value;
  }

  void Diagnose(FileFault fault, const char* text) { read_.diagnostics.push_back({line_, fault, text}); }

  TextFileReader& file_;
  JedecRead& read_;
  int line_ = 1;
  int current_ = -1;
  bool pushedBack_ = false;
  bool continue_ = true;
  bool atEnd_ = false;
  std::uint16_t sum_ = 0;
  std::uint32_t fuseCount_ = 0;
  std::uint32_t pinCount_ = 0;
};

}  // namespace

TextLimits JedecFileLimits() {
  TextLimits limits;
  limits.largestFile = kLargestJedecFile;
  return limits;
}

JedecRead ReadJedecFile(TextFileReader& file) {
  JedecRead read;
  if (!file.OverLimit()) JedecReader(file, read).Run();
  // A stream (or a file that grows) passes the limit only while it is read:
  // then nothing of it counts.
  if (file.OverLimit()) {
    read = JedecRead{};
    read.diagnostics.push_back({0, FileFault::TooLarge, "larger than any fuse file"});
  }
  return read;
}

std::optional<int> DeclaredGalKind(const JedecRead& read) {
  if (read.fuseCount == 0 && read.pinCount == 0) return std::nullopt;
  for (const int kind : {0, 2})
    if (FuseFileFitsGalKind(read, kind)) return kind;
  return std::nullopt;
}

bool FuseFileFitsGalKind(const JedecRead& read, int galKind) {
  return (read.fuseCount == 0 || read.fuseCount == static_cast<std::uint32_t>(JedecFuseCount(galKind))) &&
         (read.pinCount == 0 || read.pinCount == static_cast<std::uint32_t>(JedecPinCount(galKind)));
}

std::string DeclaredCountsText(const JedecRead& read) {
  std::string text;
  if (read.fuseCount != 0) text = "QF" + std::to_string(read.fuseCount);
  if (read.pinCount != 0) text += (text.empty() ? "QP" : ", QP") + std::to_string(read.pinCount);
  return text;
}

}  // namespace vk
