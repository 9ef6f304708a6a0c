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

// Writes fileStart .. fileEnd to settings.fileName as a binary image, after
// asking before an existing file is overwritten. An empty range writes nothing.
void SaveBinaryRange();

}  // namespace vk
