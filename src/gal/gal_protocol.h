#pragma once
// The GAL adapter's row protocol: power, shifting a row out of or into the
// chip bit by bit, the programming pulse and the bulk erase. All of it for the
// GAL kind it is given; the caller brackets row accesses with power up and
// down.
namespace vk {

void GalPowerUp(int galKind);
// Every GAL-related port back to 0.
void GalPowerDown();
// Row `row` into galRowBuffer (82 bits for the architecture row, else 64).
void ReadGalRow(int galKind, int row);
// galRowBuffer into row `row`, then one programming pulse of 10 ms.
void WriteGalRow(int galKind, int row);
// Bulk erase through row 63.
void EraseGal(int galKind);

}  // namespace vk
