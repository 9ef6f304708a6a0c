#include "shell/data_file_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "files/binary_image.h"
#include "files/image_format.h"
#include "files/intel_hex_image.h"
#include "files/jedec_file.h"
#include "files/placed_data.h"
#include "files/srecord_image.h"
#include "files/text_file_reader.h"
#include "inputs/drive_not_ready_query.h"
#include "inputs/message_box.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "platform/directory_search.h"
#include "platform/file_identity.h"
#include "platform/input_file.h"
#include "platform/path_expansion.h"
#include "platform/save_target.h"
#include "platform/text_helpers.h"
#include "settings/console/programmer_settings.h"
#include "tv/commands.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"

namespace vk {

namespace {

void ShowEndBeyondBuffer() {
  static const std::string text = platform::Cp437("End-Adresse > Speicherende !");
  MessageBox(text, {}, mfError | mfOKButton);
}

// One attempt at writing the bytes of the range as a binary image, or the
// given text of a record file; false when any step failed. The written file
// replaces the old one only when every byte went out.
bool WriteRange(std::uint32_t first, std::span<const std::uint8_t> bytes, const std::optional<std::string>& text) {
  std::string path = platform::FileSystemName(settings.fileName);
  // "-" is a file of that name here, not standard output.
  if (path == kStandardStream) path = "./" + path;
  std::string error;
  return text ? WriteWholeFile(path, *text, error) : SaveBinaryImage(path, first, bytes, error);
}

// Why a file cannot be loaded, as the box says it.
std::string CannotLoadReason(const platform::InputFile& file) {
  switch (file.problem()) {
    case platform::InputProblem::Directory: return "ist ein Verzeichnis";
    case platform::InputProblem::NotOrdinary: return "ist keine normale Datei";
    case platform::InputProblem::TooLarge: return "ist zu groß";
    case platform::InputProblem::CannotOpen:
      if (file.error() == ENOENT || file.error() == ENOTDIR) return "nicht gefunden";
      if (file.error() == EACCES || file.error() == EPERM) return "kein Zugriff";
      break;
    case platform::InputProblem::None:
    case platform::InputProblem::ReadFailed: break;
  }
  return "nicht lesbar";
}

void ShowCannotLoad(const std::string& reason) {
  MessageBox(platform::Cp437("Datei ") + platform::ShownName(settings.fileName) + platform::Cp437(" " + reason + "!"),
             {}, mfError | mfOKButton);
}

// Whether settings.fileName can be opened as an ordinary file; else the box
// that says why.
bool CanLoad() {
  platform::InputFile file;
  if (file.Open(platform::FileSystemName(settings.fileName))) return true;
  ShowCannotLoad(CannotLoadReason(file));
  return false;
}

void RememberLoaded(std::uint64_t bytes) {
  const platform::FileIdentity loaded = platform::IdentityOf(platform::FileSystemName(settings.fileName));
  settings.loadedDevice = loaded.exists ? static_cast<std::uint64_t>(loaded.device) : 0;
  settings.loadedInode = loaded.exists ? static_cast<std::uint64_t>(loaded.inode) : 0;
  settings.loadedBytes = bytes;
}

// Whether writing count bytes over the file would keep less than it gave the
// buffer when it was last loaded.
bool SaveShrinksLoadedFile(std::int64_t count) {
  const platform::FileIdentity target = platform::IdentityOf(platform::FileSystemName(settings.fileName));
  return target.exists && settings.loadedInode != 0 &&
         static_cast<std::uint64_t>(target.device) == settings.loadedDevice &&
         static_cast<std::uint64_t>(target.inode) == settings.loadedInode &&
         (count < 1 ? 0 : static_cast<std::uint64_t>(count)) < settings.loadedBytes;
}

// An Intel HEX or S-record file: its bytes reach the buffer as they were
// placed (up to a fault too), and the range of loading and saving becomes
// the range the file filled.
void LoadRecordFile(bool hex) {
  const RecordRules rules = ConsoleRecordRules(static_cast<std::uint32_t>(settings.bufferEnd));
  TextFileReader text;
  ImageRead read;
  if (text.Open(platform::FileSystemName(settings.fileName), hex ? IntelHexImageLimits() : SRecordImageLimits()))
    read = hex ? ReadIntelHexImage(text, rules) : ReadSRecordImage(text, rules);
  else
    read.faulty = true;
  read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
  if (!read.data.empty()) {
    settings.fileStart = static_cast<std::int32_t>(read.data.lowest());
    settings.fileEnd = static_cast<std::int32_t>(read.data.highest());
  }
  RememberLoaded(read.data.size());
  if (read.faulty) {
    static const std::string hexText = platform::Cp437("Fehler in HEX-Datei!");
    static const std::string srecText = platform::Cp437("Fehler in S-Record-Datei!");
    MessageBox(hex ? hexText : srecText, {}, mfError | mfOKButton);
  }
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

bool LoadDataFile() {
  if (!CanLoad()) return false;
  const auto file = platform::FindOrdinaryFile(settings.fileName);
  if (!file) return false;
  const FileFormat format = FormatOfName(settings.fileName);
  if (format == FileFormat::IntelHex || format == FileFormat::SRecord) {
    LoadRecordFile(format == FileFormat::IntelHex);
    return true;
  }
  platform::InputFile input;
  if (!input.Open(platform::FileSystemName(settings.fileName))) {
    ShowCannotLoad(CannotLoadReason(input));
    return false;
  }
  const auto size = static_cast<std::int64_t>(input.size());
  // A start before the buffer has no room either.
  const std::int64_t room = settings.fileStart < 0 ? 0 : std::int64_t{settings.bufferEnd} - settings.fileStart + 1;
  if (room < size) {
    ShowEndBeyondBuffer();
    return true;
  }
  RememberLoaded(static_cast<std::uint64_t>(size));
  // A read that fails part-way keeps what came before and says nothing; the
  // range is the file's size all the same.
  const ImageRead read = ReadBinaryImage(input, static_cast<std::uint32_t>(settings.fileStart),
                                         static_cast<std::uint32_t>(settings.bufferEnd), ConsoleBinaryRules());
  read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
  settings.fileEnd = static_cast<std::int32_t>(settings.fileStart + size - 1);
  return true;
}

bool LoadJedecFile() {
  if (!CanLoad()) return false;
  TextFileReader text;
  // A file too large to be a fuse file changes nothing.
  if (!text.Open(platform::FileSystemName(settings.fileName), JedecFileLimits()) || text.OverLimit()) {
    ShowCannotLoad(text.OverLimit() ? "ist zu groß" : CannotLoadReason(text.input()));
    return false;
  }
  const JedecRead read = ReadJedecFile(text);
  text.Close();
  // A chosen type stays what the operator chose: fuses of another kind would
  // land in the wrong places of its map.
  if (settings.currentTypeIndex != 0 && !FuseFileFitsGalKind(read, settings.galKind)) {
    ShowOtherGalKind(read);
    return false;
  }
  fuseMap = read.fuses;
  if (read.galKind) settings.galKind = *read.galKind;
  if (read.faulty) {
    static const std::string box = platform::Cp437("File-Checksummenfehler");
    MessageBox(box, {}, mfWarning | mfOKButton);
  }
  MakeGalKindTypeCurrent();
  return true;
}

void SaveDataRange() {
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
  const std::int64_t count = std::int64_t{settings.fileEnd} - settings.fileStart + 1;
  if (target.kind == SaveTargetKind::Ordinary) {
    static const std::string text = platform::Cp437("Soll vorhandene Datei überschrieben werden!");
    // Over the file just loaded, a range that holds less than it gave would
    // lose the rest of it: the question says so and starts on "Nein".
    static const std::string shrinks =
        platform::Cp437("Soll vorhandene Datei überschrieben werden? Sie enthält mehr Daten als der Bereich!");
    const bool shrinking = SaveShrinksLoadedFile(count);
    if (MessageBox(shrinking ? shrinks : text, {},
                   mfError | mfYesButton | mfNoButton | (shrinking ? mfNoFocused : 0)) != tv::cmYes)
      return;
  }
  if (count < 1) return;
  // The range must lie in the buffer: a file never gets bytes from outside it.
  if (settings.fileStart < 0 || settings.fileEnd > settings.bufferEnd) {
    ShowEndBeyondBuffer();
    return;
  }
  // A record file holds the range as the name's format says, so that what is
  // saved loads again as it was.
  const auto first = static_cast<std::uint32_t>(settings.fileStart);
  const std::vector<std::uint8_t> bytes = BufferBytes(dataBuffer, first, static_cast<std::uint32_t>(settings.fileEnd));
  std::optional<std::string> text;
  const FileFormat format = FormatOfName(settings.fileName);
  if (format == FileFormat::IntelHex || format == FileFormat::SRecord) {
    text = format == FileFormat::IntelHex
               ? IntelHexText(first, bytes)
               : SRecordText(first, bytes, SRecordAddressBytesOfName(platform::FileSystemName(settings.fileName)));
    if (!text) {
      static const std::string tooHigh = platform::Cp437("End-Adresse zu groß für diese S-Records!");
      MessageBox(tooHigh, {}, mfError | mfOKButton);
      return;
    }
  }
  // Where DOS asked its own retry question on a failed write, ask the drive
  // question, so that a save that failed is never taken for one that worked.
  while (!WriteRange(first, bytes, text)) {
    if (DriveNotReadyQuery(mfWarning | mfYesButton | mfNoButton) != tv::cmYes) return;
  }
}

}  // namespace vk
