#include "shell/data_file_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "buffer/data_buffer.h"
#include "files/hex_file.h"
#include "files/jedec_file.h"
#include "files/placed_data.h"
#include "files/text_file_reader.h"
#include "inputs/drive_not_ready_query.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "platform/directory_search.h"
#include "platform/path_expansion.h"
#include "platform/save_target.h"
#include "platform/text_helpers.h"
#include "settings/programmer_settings.h"
#include "shell/dos_file_channel.h"
#include "tv/commands.h"

namespace vk {

namespace {

// Transfers move at most this much at once, and never across a bank's end.
constexpr std::int64_t kBlockSize = 0x8000;

std::int64_t BlockAt(std::int64_t address, std::int64_t left) {
  const std::int64_t toBankEnd = kBankSize - (address & 0xFFFF);
  return std::min({left, kBlockSize, toBankEnd});
}

std::uint8_t* BufferAt(std::int64_t address) {
  return BankStorage(static_cast<int>(address >> 16)) + (address & 0xFFFF);
}

bool IsHexName(const std::string& name) { return platform::ToLower(platform::SplitPath(name).ext) == ".hex"; }

void ShowEndBeyondBuffer() {
  static const std::string text = platform::Cp437("End-Adresse > Speicherende !");
  MessageBox(text, {}, mfError | mfOKButton);
}

// One attempt at writing the range; false when any step failed.
bool WriteRange(std::int64_t start, std::int64_t count) {
  DosFileChannel channel;
  channel.Create(settings.fileName);
  std::int64_t address = start;
  while (count > 0) {
    const std::int64_t block = BlockAt(address, count);
    channel.WriteBlock(BufferAt(address), static_cast<std::size_t>(block));
    count -= block;
    address += block;
  }
  channel.Close();
  return !channel.error();
}

}  // namespace

void LoadDataFile() {
  const auto file = platform::FindOrdinaryFile(settings.fileName);
  if (!file) return;
  if (IsHexName(settings.fileName)) {
    TextFileReader text;
    HexFileRead read;
    if (text.Open(settings.fileName, HexFileLimits()))
      read = ReadHexFile(text, static_cast<std::uint32_t>(settings.bufferEnd));
    else
      read.faulty = true;
    CopyIntoDataBuffer(read.data);
    if (read.faulty) {
      static const std::string text = platform::Cp437("Fehler in HEX-Datei!");
      MessageBox(text, {}, mfError | mfOKButton);
    }
    return;
  }
  std::int64_t size = static_cast<std::int64_t>(file->size);
  // A start before the buffer has no room either.
  const std::int64_t room = settings.fileStart < 0 ? 0 : std::int64_t{settings.bufferEnd} - settings.fileStart + 1;
  if (room < size) {
    ShowEndBeyondBuffer();
    return;
  }
  DosFileChannel channel;
  channel.OpenRead(settings.fileName);
  std::int64_t address = settings.fileStart;
  while (size > 0) {
    const std::int64_t block = BlockAt(address, size);
    channel.ReadBlock(BufferAt(address), static_cast<std::size_t>(block));
    size -= block;
    address += block;
  }
  settings.fileEnd = static_cast<std::int32_t>(address - 1);
  channel.Close();
}

void LoadJedecFile() {
  TextFileReader text;
  // A file too large to be a fuse file changes nothing, as one that cannot be opened.
  if (!text.Open(settings.fileName, JedecFileLimits()) || text.OverLimit()) return;
  const JedecRead read = ReadJedecFile(text);
  text.Close();
  TakeJedecFuses(read);
  if (read.faulty) {
    static const std::string box = platform::Cp437("File-Checksummenfehler");
    MessageBox(box, {}, mfWarning | mfOKButton);
  }
  MakeGalKindTypeCurrent();
}

void SaveBinaryRange() {
  using platform::SaveTargetKind;
  const platform::SaveTarget target = platform::ResolveSaveTarget(platform::FileSystemName(settings.fileName));
  // A device, pipe, socket or directory under the name is not replaced by an
  // image, and there is nothing to ask: the save is refused before a byte goes out.
  if (target.kind == SaveTargetKind::Stream || target.kind == SaveTargetKind::Directory ||
      (target.kind == SaveTargetKind::Unusable && target.error == ELOOP)) {
    static const std::string text = platform::Cp437("Ziel ist keine normale Datei!");
    MessageBox(text, {}, mfError | mfOKButton);
    return;
  }
  if (target.kind == SaveTargetKind::Ordinary) {
    static const std::string text = platform::Cp437("Soll vorhandene Datei überschrieben werden!");
    if (MessageBox(text, {}, mfError | mfYesButton | mfNoButton) != tv::cmYes) return;
  }
  const std::int64_t count = std::int64_t{settings.fileEnd} - settings.fileStart + 1;
  if (count < 1) return;
  // The range must lie in the buffer: a file never gets bytes from outside it.
  if (settings.fileStart < 0 || settings.fileEnd > settings.bufferEnd) {
    ShowEndBeyondBuffer();
    return;
  }
  // Where DOS asked its own retry question on a failed write, ask the drive
  // question, so that a save that failed is never taken for one that worked.
  while (!WriteRange(settings.fileStart, count)) {
    if (DriveNotReadyQuery(mfWarning | mfYesButton | mfNoButton) != tv::cmYes) return;
  }
}

}  // namespace vk
