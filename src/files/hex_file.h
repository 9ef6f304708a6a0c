#pragma once
// The Intel HEX reader (8-bit data records with 16-bit addresses; no extended
// address records). Record addresses are absolute buffer addresses.
namespace vk {

// Reads the file named by settings.fileName into the data buffer and answers
// true when the file was faulty. Once a fault is seen every later line is
// abandoned after its count; bytes stored before stay. A byte that would land
// beyond bufferEnd is dropped and makes the file faulty.
bool ReadHexFile();

}  // namespace vk
