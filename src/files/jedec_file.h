#pragma once
// The JEDEC fuse-file reader: the subset GAL16V8 and GAL20V8 files need (fuse
// and pin counts, default fuse state, fuse lists, transmission checksum).
namespace vk {

// Reads the file named by settings.fileName into the fuse map (nothing changes
// when it cannot be opened). Chooses galKind from the fuse and pin counts
// (never an A kind), builds uesText, and makes type list record galKind + 1
// current; when the list is shorter than that, no type is current afterwards.
// A wrong transmission checksum gives "File-Checksummenfehler". The caller
// redraws the fuse-map view.
void ReadJedecFile();

}  // namespace vk
