/*
 * Reads, verifies and programs the whole chip as loops over its rows, between GalPowerUp and
 * GalPowerDown. Each row passes through the shared galRowBuffer, so it must be stored, compared or
 * written before the next one is fetched. Rows 0 to W-1 are the columns, row W is the UES, and the
 * architecture row comes last.
 */
#include "gal/gal_operations.h"

#include <string>

#include "buffer/fuse_map.h"
#include "gal/fuse_rows.h"
#include "gal/gal_protocol.h"
#include "settings/programmer_settings.h"

namespace vk {

namespace {

// Lies above the bit and row numbers a verify reports, so it can stand for "nothing differed".
constexpr int kNoDifference = 10000;

// The first bit of the row just read that differs from its fuse, or -1.
int FirstDifference(int row) {
  for (int bit = 0; bit < RowBitCount(row); ++bit) {
    // The fuse index is used unchecked, so the row must be one whose bits all have a fuse: a
    // column, the UES or the architecture row.
    const bool fuse = fuseMap[static_cast<std::size_t>(RowBitFuse(settings.galKind, row, bit))] != 0;
    if (fuse != (galRowBuffer[static_cast<std::size_t>(bit)] != 0)) return bit;
  }
  return -1;
}

// Keeps the first difference; -1 and later differences leave the result as it is.
void Note(int difference, int& result) {
  if (result == kNoDifference && difference >= 0) result = difference;
}

}  // namespace

void ReadGal(OperationReport& report) {
  const int columns = GalColumns(settings.galKind);
  report.SetStatus("$Auslesen");
  GalPowerUp();
  // Runs up to and including row W, which takes the UES along with the columns.
  for (int row = 0; row <= columns; ++row) {
    ShowScreenOnResize(report);
    ReadGalRow(row);
    StoreRowToFuseMap(row);
  }
  ReadGalRow(kArchitectureRow);
  StoreRowToFuseMap(kArchitectureRow);
  MakeUesText(settings.galKind);
  GalPowerDown();
  report.SetStatus("");
  report.FuseMapChanged();
}

bool VerifyGal(OperationReport& report) {
  const int columns = GalColumns(settings.galKind);
  int result = kNoDifference;
  report.SetStatus("$Vergleichen");
  GalPowerUp();
  // The whole chip is read even after a difference; only the first counts.
  for (int row = 0; row < columns; ++row) {
    ShowScreenOnResize(report);
    ReadGalRow(row);
    Note(FirstDifference(row), result);  // bit t of a column is product term t
  }
  ReadGalRow(columns);
  // The UES and the architecture row are reported by row number, not by bit: any difference in the
  // latter gives 60.
  if (FirstDifference(columns) >= 0) Note(columns, result);
  ReadGalRow(kArchitectureRow);
  if (FirstDifference(kArchitectureRow) >= 0) Note(kArchitectureRow, result);
  GalPowerDown();
  if (result == kNoDifference) {
    report.SetStatus("Vergleich OK");
    return true;
  }
  report.SetStatus("$Vergleich fehlerhaft bei Adr: " + std::to_string(result));
  return false;
}

void ProgramGal(OperationReport& report) {
  const int columns = GalColumns(settings.galKind);
  report.SetStatus("$Programmieren");
  GalPowerUp();
  // Must come before the writes, as a bulk erase after them would wipe the new rows.
  EraseGal();
  for (int row = 0; row <= columns; ++row) {
    ShowScreenOnResize(report);
    LoadRowFromFuseMap(row);
    WriteGalRow(row);
  }
  LoadRowFromFuseMap(kArchitectureRow);
  WriteGalRow(kArchitectureRow);
  GalPowerDown();
  report.SetStatus("");
}

}  // namespace vk
