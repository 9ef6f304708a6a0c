#include "shell/data_file_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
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
#include "types/chip_kinds.h"
#include "types/type_list.h"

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

std::string GalKindName(int galKind) {
  const auto kinds = KindList(kGalTypeFile);
  return static_cast<std::size_t>(galKind) < kinds.size() ? kinds[static_cast<std::size_t>(galKind)] : "GAL";
}

void ShowOtherGalKind(const JedecRead& read) {
  const std::optional<int> kind = DeclaredGalKind(read);
  const std::string chosen = GalKindName(settings.galKind);
  MessageBox(platform::Cp437(kind ? "Die Datei ist für " + GalKindName(*kind) + ", gewählt ist " + chosen + "!"
                                  : "Die Datei (" + DeclaredCountsText(read) + ") passt nicht zu " + chosen + "!"),
             {}, mfError | mfOKButton);
}

// uesText for galKind, and type list record galKind + 1 current (the records 1
// to 4 of GAL.TYP are the four kinds in kind order). A shorter list has no
// record for the kind: then no type is current, so that no chip command runs
// with a type that does not fit the fuse map.
void MakeGalKindTypeCurrent() {
  MakeUesText(settings.galKind);
  const int position = settings.galKind + 1;
  if (position <= typeList.count) {
    settings.currentTypeIndex = static_cast<std::uint16_t>(position);
    settings.currentType = typeList.at(position);
  } else {
    settings.currentTypeIndex = 0;
  }
}

}  // namespace

void LoadDataFile() {
  const auto file = platform::FindOrdinaryFile(settings.fileName);
  if (!file) return;
  if (IsHexName(settings.fileName)) {
    TextFileReader text;
    HexFileRead read;
    if (text.Open(platform::FileSystemName(settings.fileName), HexFileLimits()))
      read = ReadHexFile(text, static_cast<std::uint32_t>(settings.bufferEnd));
    else
      read.faulty = true;
    read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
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
  if (!text.Open(platform::FileSystemName(settings.fileName), JedecFileLimits()) || text.OverLimit()) return;
  const JedecRead read = ReadJedecFile(text);
  text.Close();
  // A chosen type stays what the operator chose: fuses of another kind would
  // land in the wrong places of its map.
  if (settings.currentTypeIndex != 0 && !FuseFileFitsGalKind(read, settings.galKind)) {
    ShowOtherGalKind(read);
    return;
  }
  fuseMap = read.fuses;
  if (read.galKind) settings.galKind = *read.galKind;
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
