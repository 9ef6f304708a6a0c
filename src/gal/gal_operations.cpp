#include "gal/gal_operations.h"

#include <string>

#include "buffer/fuse_map.h"
#include "gal/fuse_rows.h"
#include "gal/gal_protocol.h"

namespace vk {

namespace {

// Lies above the bit and row numbers a verify reports, so it can stand for "nothing differed".
constexpr int kNoDifference = 10000;

// The first bit of the row just read that differs from its fuse, or -1.
int FirstDifference(int galKind, const FuseArray& fuses, int row) {
  for (int bit = 0; bit < RowBitCount(row); ++bit) {
    const bool fuse = fuses[static_cast<std::size_t>(RowBitFuse(galKind, row, bit))] != 0;
    if (fuse != (galRowBuffer[static_cast<std::size_t>(bit)] != 0)) return bit;
  }
  return -1;
}

// Keeps the first difference; -1 and later differences leave the result as it is.
void Note(int difference, int& result) {
  if (result == kNoDifference && difference >= 0) result = difference;
}

}  // namespace

bool RunGalOperation(const GalJob& job, GalImage image, OperationReport& report) {
  switch (job.kind) {
    case GalJob::Read: ReadGal(job.galKind, image, report); break;
    case GalJob::Program: ProgramGal(job.galKind, image.fuses, report); break;
    case GalJob::Verify: break;
  }
  return VerifyGal(job.galKind, image.fuses, report);
}

void ReadGal(int galKind, GalImage image, OperationReport& report) {
  const int columns = GalColumns(galKind);
  report.SetStatus("$Auslesen");
  GalPowerUp(galKind);
  for (int row = 0; row <= columns; ++row) {
    ShowScreenOnResize(report);
    ReadGalRow(galKind, row);
    StoreRowToFuseMap(galKind, image.fuses, row);
  }
  ReadGalRow(galKind, kArchitectureRow);
  StoreRowToFuseMap(galKind, image.fuses, kArchitectureRow);
  image.ues = UesTextOf(image.fuses, galKind);
  GalPowerDown();
  report.SetStatus("");
  report.FuseMapChanged();
}

bool VerifyGal(int galKind, const FuseArray& fuses, OperationReport& report) {
  const int columns = GalColumns(galKind);
  int result = kNoDifference;
  report.SetStatus("$Vergleichen");
  GalPowerUp(galKind);
  // The whole chip is read even after a difference; only the first counts.
  for (int row = 0; row < columns; ++row) {
    ShowScreenOnResize(report);
    ReadGalRow(galKind, row);
    Note(FirstDifference(galKind, fuses, row), result);  // bit t of a column is product term t
  }
  ReadGalRow(galKind, columns);
  if (FirstDifference(galKind, fuses, columns) >= 0) Note(columns, result);
  ReadGalRow(galKind, kArchitectureRow);
  if (FirstDifference(galKind, fuses, kArchitectureRow) >= 0) Note(kArchitectureRow, result);
  GalPowerDown();
  if (result == kNoDifference) {
    report.SetStatus("Vergleich OK");
    return true;
  }
  report.SetStatus("$Vergleich fehlerhaft bei Adr: " + std::to_string(result));
  return false;
}

void ProgramGal(int galKind, const FuseArray& fuses, OperationReport& report) {
  const int columns = GalColumns(galKind);
  report.SetStatus("$Programmieren");
  GalPowerUp(galKind);
  EraseGal(galKind);
  for (int row = 0; row <= columns; ++row) {
    ShowScreenOnResize(report);
    LoadRowFromFuseMap(galKind, fuses, row);
    WriteGalRow(galKind, row);
  }
  LoadRowFromFuseMap(galKind, fuses, kArchitectureRow);
  WriteGalRow(galKind, kArchitectureRow);
  GalPowerDown();
  report.SetStatus("");
}

}  // namespace vk
