/*
 * Moves chip contents between the simulated chips and their files, as raw bytes for EPROMs and as
 * text rows for GALs. Each reader checks the whole file before it changes a cell or bit, then
 * marks the chip as saved. The writers build the complete image in memory and pass it to
 * WriteWhole, which creates the directories and replaces the file. The image builders accept the
 * same layout as the readers, so both sides of a format have to change together.
 */
#include "sim/contents_file.h"

#include <sys/stat.h>

#include <sstream>
#include <vector>

#include "platform/replacing_file.h"
#include "sim/bounded_read.h"

namespace vk::sim {

namespace {

// A GAL image is some 3 KB of text; the bound leaves room for blank lines.
constexpr std::size_t kMaxGalImageBytes = 64 * 1024;

// mkdir -p for the file's directory.
void MakeParents(const std::string& path) {
  // The search starts at 1 to skip a leading slash: "/a/b/c.bin" makes "/a", then "/a/b", and
  // leaves the file name alone. Results of mkdir are ignored because existing directories fail
  // too; a directory that is really missing shows up when the file is opened.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0755);
}

bool WriteWhole(const std::string& path, const std::string& data) {
  MakeParents(path);
  platform::ReplacingFile file;
  // The chain stops at the first failure, so Commit runs only after a complete write.
  return file.Open(path) && file.Write(data.data(), data.size()) && file.Commit();
}

}  // namespace

bool ReadEpromImage(const std::string& path, EpromChip& chip, std::string& problem) {
  std::string data;
  const std::size_t width = chip.kind().wide ? 2 : 1;
  switch (ReadBounded(path, chip.cells() * width, "Inhaltsdatei", data, problem)) {
    // Returns before MarkSaved, with the chip as the caller passed it.
    case BoundedRead::Missing: return true;
    case BoundedRead::Failed: return false;
    case BoundedRead::Read: break;
  }
  if (data.size() != chip.cells() * width) {
    problem = "Inhaltsdatei " + path + " hat " + std::to_string(data.size()) + " Bytes, ein " + chip.kind().name +
              " hat " + std::to_string(chip.cells() * width);
    return false;
  }
  for (std::uint32_t a = 0; a < chip.cells(); ++a) {
    std::uint16_t value = static_cast<unsigned char>(data[a * width]);
    // The low byte comes first: 34 12 in the file gives 0x1234. Without the unsigned char casts, a
    // byte such as 0xFF could be sign-extended and spoil the other half.
    if (width == 2) value |= static_cast<std::uint16_t>(static_cast<unsigned char>(data[a * 2 + 1]) << 8);
    chip.SetCell(a, value);
  }
  chip.MarkSaved();
  return true;
}

std::string EpromImageBytes(const EpromChip& chip) {
  const std::size_t width = chip.kind().wide ? 2 : 1;
  std::string data(chip.cells() * width, '\0');
  for (std::uint32_t a = 0; a < chip.cells(); ++a) {
    data[a * width] = static_cast<char>(chip.Cell(a) & 0xFF);
    if (width == 2) data[a * 2 + 1] = static_cast<char>(chip.Cell(a) >> 8);
  }
  return data;
}

bool WriteEpromImage(const std::string& path, const EpromChip& chip) { return WriteWhole(path, EpromImageBytes(chip)); }

bool ReadGalImage(const std::string& path, GalChip& chip, std::string& problem) {
  std::string data;
  switch (ReadBounded(path, kMaxGalImageBytes, "Inhaltsdatei", data, problem)) {
    case BoundedRead::Missing: return true;
    case BoundedRead::Failed: return false;
    case BoundedRead::Read: break;
  }
  // Parse everything first so that a bad file changes nothing.
  std::vector<std::pair<int, std::string>> rows;
  std::istringstream in(data);
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    std::istringstream words(line);
    int row = -1;
    std::string bits;
    // Blank lines are skipped but still counted, so the line number in a message matches the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The order matters: row is tested with HasRow only once both words were read, and RowLength
    // is asked only for a row the chip has.
    bool good = static_cast<bool>(words >> row >> bits) && chip.HasRow(row) &&
                static_cast<int>(bits.size()) == GalChip::RowLength(row) &&
                bits.find_first_not_of("01") == std::string::npos;
    std::string rest;
    if (good && words >> rest) good = false;
    if (!good) {
      problem = "Inhaltsdatei " + path + ", Zeile " + std::to_string(lineNo) + ": keine Zeile des " + chip.kind().name;
      return false;
    }
    rows.emplace_back(row, bits);
  }
  // Rows absent from the file keep their present bits, and if a row appears twice the later line
  // wins.
  for (const auto& [row, bits] : rows)
    for (int i = 0; i < GalChip::RowLength(row); ++i) chip.SetBit(row, i, bits[static_cast<std::size_t>(i)] == '1');
  chip.MarkSaved();
  return true;
}

std::string GalImageText(const GalChip& chip) {
  std::string data;
  for (int row = 0; row < 64; ++row) {
    if (!chip.HasRow(row)) continue;
    data += std::to_string(row) + ' ';
    for (int i = 0; i < GalChip::RowLength(row); ++i) data += chip.Bit(row, i) ? '1' : '0';
    data += '\n';
  }
  return data;
}

bool WriteGalImage(const std::string& path, const GalChip& chip) { return WriteWhole(path, GalImageText(chip)); }

bool BeginPendingContents(PendingContents& pending, const std::string& path, const std::string& image) {
  MakeParents(path);
  return pending.Begin(path, image);
}

}  // namespace vk::sim
