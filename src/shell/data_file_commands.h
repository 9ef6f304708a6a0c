#pragma once
// Loading data files into the data buffer and saving buffer ranges as binary
// images, through settings.fileName, fileStart and fileEnd.
namespace vk {

// Loads settings.fileName when it names an ordinary file (else does nothing):
// a name whose extension is ".HEX" in any letter case as Intel HEX ("Fehler
// in HEX-Datei!" when faulty), any other as a binary image at fileStart, which
// must fit below bufferEnd ("End-Adresse > Speicherende !"); fileEnd becomes
// the last address loaded.
void LoadDataFile();

// Reads settings.fileName as a JEDEC file (nothing changes when it cannot be
// opened): the fuse map, galKind from the fuse and pin counts, uesText and
// the type of the kind (type list record galKind + 1, or none). A wrong
// transmission checksum gives "File-Checksummenfehler". The caller redraws the
// fuse-map view.
void LoadJedecFile();

// Writes fileStart .. fileEnd to settings.fileName as a binary image, after
// asking before an existing file is overwritten. An empty range writes nothing.
void SaveBinaryRange();

}  // namespace vk
