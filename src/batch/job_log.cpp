#include "batch/job_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "batch/image_files.h"
#include "batch/json_text.h"
#include "batch/yield_record.h"
#include "platform/input_file.h"
#include "platform/sha256.h"

namespace vk::batch {

// The object owns the descriptor; copying is deleted so that it is not closed twice.
JobLog::~JobLog() {
  if (fd_ >= 0) ::close(fd_);
}

bool JobLog::Open(const std::string& path, std::string& error) {
  path_ = path;
  // Non-blocking, so that a FIFO without a reader cannot hold the job up; it
  // is refused below with everything else that is not an ordinary file.
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    error = path + ": the job log cannot be opened (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  // The check is made on the open descriptor, not the path, so it concerns the very file that will
  // be written.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    // Keeps open() false and the destructor from closing the descriptor again.
    fd_ = -1;
    error = path + ": the job log must be an ordinary file";
    return false;
  }
  return true;
}

bool JobLog::Append(const std::string& line, std::string& error) {
  const std::string text = line + "\n";
  const auto fail = [&](const char* why) {
    error = path_ + ": the job log cannot be written (" + why + ")";
    return false;
  };
  // Every job holds the log's lock while it appends, so the length read here
  // is where its line begins, and a line cut short can be taken back whole.
  while (::flock(fd_, LOCK_EX) != 0)
    if (errno != EINTR) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int problem = errno;
    ::flock(fd_, LOCK_UN);
    return fail(std::strerror(problem));
  }
  std::size_t written = 0;
  int problem = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = n < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // A record is there whole or not at all: the next job's line must not be
  // glued onto half of this one.
  const bool whole = written == text.size();
  const bool takenBack = whole || written == 0 || ::ftruncate(fd_, st.st_size) == 0;
  ::flock(fd_, LOCK_UN);
  if (whole) return true;
  if (!takenBack) return fail((std::string(std::strerror(problem)) + "; a part of the line is left in it").c_str());
  return fail(std::strerror(problem));
}

std::string UtcTimeText(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string HostName() {
  char name[256] = {};
  // One byte less than the zeroed array, so the name stays terminated even when it is cut off.
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string FileSha256(const std::string& path) {
  const platform::WholeInput input = platform::ReadWholeInput(path, kLargestImageFile);
  if (!input.ok) return "";
  return platform::Sha256Hex({reinterpret_cast<const std::uint8_t*>(input.bytes.data()), input.bytes.size()});
}

std::string JobLogLine(const BatchOptions& o, const JobResult& r, const std::optional<JobError>& error,
                       const JobFacts& facts) {
  JsonObject line;
  // A reader of records knows from the layout's number whether it can read
  // this one; the record still starts with its time.
  line.Text("time", UtcTimeText(facts.started)).Number("logVersion", kJobRecordVersion);
  line.Text("host", facts.host).Text("command", CommandName(o.command));
  line.Text("type", r.type.empty() ? o.type : r.type).Text("adapter", r.adapter);
  AddProductionJson(line, r);
  if (const auto& serial = o.production.serial) {
    JsonObject s;
    if (o.command == Command::Program) s.Text("name", SequenceName(*serial));
    s.Text("format", production::SerialFormatText(*serial->format)).Number("address", *serial->address);
    line.Add("serial", s.Str());
  }
  std::vector<std::string> sockets, results;
  for (const SocketResult& s : r.sockets) {
    sockets.push_back(std::to_string(s.socket));
    results.push_back(SocketJson(s).Str());
  }
  line.Add("sockets", JsonArray(sockets));
  if (!r.gal && !error)
    line.Add("range",
             JsonObject().Number("start", r.start).Number("end", r.end).Number("bufferStart", r.bufferStart).Str());
  const std::string& file = o.command == Command::Blank ? o.canTake : o.file;
  if (!file.empty()) {
    JsonObject f;
    f.Text("path", file);
    if (!facts.fileSha256.empty()) f.Text("sha256", facts.fileSha256);
    line.Add("file", f.Str());
  }
  if (error) {
    line.Text("result", "error").Number("exitCode", error->exitCode).Text("message", error->message);
  } else {
    line.Text("result", ResultWord(r)).Number("exitCode", r.exitCode).Add("socketResults", JsonArray(results));
  }
  line.Add("durationSeconds", SecondsText(r.duration));
  if (r.contents) line.Text("contentsSha256", r.contents->sha256);
  return line.Str();
}

}  // namespace vk::batch
