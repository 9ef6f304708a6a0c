// Build tool: turns the readable chip type table into the three type files.
//   make_type_files <table> <output dir>
#include <cstdio>
#include <fstream>
#include <string>

#include "types/chip_kinds.h"
#include "types/type_table.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<vk::ChipType>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const vk::ChipType& record : records) {
    out.write(reinterpret_cast<const char*>(record.bytes.data()), vk::ChipType::kSize);
  }
  return static_cast<bool>(out.flush());
}

// The JEDEC reader makes position (GAL kind + 1) current, so GAL.TYP must
// start with the four kinds in kind order.
bool GalKindsFirst(const std::vector<vk::ChipType>& records) {
  if (records.size() < vk::KindList(vk::kGalTypeFile).size()) return false;
  for (std::size_t kind = 0; kind < vk::KindList(vk::kGalTypeFile).size(); ++kind) {
    if (records[kind].chipKind() != kind) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <table> <output dir>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  vk::TypeTable table = vk::ReadTypeTable(in);
  if (!table.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], table.error.c_str());
    return 1;
  }
  if (!GalKindsFirst(vk::RecordsOfFile(table, vk::kGalTypeFile))) {
    std::fprintf(stderr, "%s: the GAL types must start with GAL16V8, GAL16V8A, GAL20V8, GAL20V8A\n", argv[1]);
    return 1;
  }
  for (std::uint16_t file : {vk::kEpromTypeFile, vk::kWideTypeFile, vk::kGalTypeFile}) {
    std::string path = std::string(argv[2]) + "/" + vk::TypeFileName(file);
    if (!WriteFile(path, vk::RecordsOfFile(table, file))) {
      std::fprintf(stderr, "%s: cannot write\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
