#pragma once
// Loading data files into the data buffer and saving buffer ranges, through
// settings.fileName, fileStart and fileEnd. The name's extension says the
// format, for loading and saving alike (FormatOfName): Intel HEX, S-records,
// and a binary image for any other name.
namespace vk {

// Loads settings.fileName. A name that is no ordinary file that can be read
// gives a box naming it and why, and false: nothing is loaded. Intel HEX and
// S-records are placed at their own addresses ("Fehler in HEX-Datei!" /
// "Fehler in S-Record-Datei!" when faulty, what was placed before stays), and
// fileStart .. fileEnd becomes the range they filled; any other file is a
// binary image at fileStart, which must fit below bufferEnd ("End-Adresse >
// Speicherende !"), and fileEnd becomes the last address loaded.
bool LoadDataFile();

// Reads settings.fileName as a JEDEC file: the fuse map, galKind from the
// fuse and pin counts, uesText and the type of the kind (type list record
// galKind + 1, or none). A wrong transmission checksum gives
// "File-Checksummenfehler". A file that cannot be read, or one of another
// GAL kind than the current type, gives a box and false: nothing changes.
// The caller redraws the fuse-map view.
bool LoadJedecFile();

// Writes fileStart .. fileEnd to settings.fileName in the name's format, after
// asking before an existing file is overwritten (starting on "Nein", and
// saying so, when the file is the one last loaded and the range holds less
// than it gave). An empty range writes nothing.
void SaveDataRange();

}  // namespace vk
