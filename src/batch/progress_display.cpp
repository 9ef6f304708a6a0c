/*
 * Draws one progress line per socket on a terminal and keeps redrawing the block in place. The
 * job's calls change the lines under mutex_, and a ticker thread redraws them so that the elapsed
 * time moves even when no step arrives. Redrawing relies on the cursor resting on the block's last
 * line, so other output belongs after Clear. Clear erases the block, ends drawing for good and
 * joins the thread.
 */
#include "batch/progress_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "batch/job_result.h"

namespace vk::batch {

namespace {

using std::chrono::milliseconds;

constexpr int kBarWidth = 16;
constexpr milliseconds kTick{250};

// Drops fractions of a second: 75 s is "1:15", 3725 s is "1:02:05".
std::string Clock(milliseconds time) {
  const long long seconds = time.count() / 1000;
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

// Asked anew at every draw, so a resized window is followed; 80 columns stand in when the size is
// unknown.
std::size_t TerminalWidth(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return;  // the terminal has gone; the job goes on without it
    at += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string ProgressLineText(int socket, const std::string& operation, double fraction,
                             std::optional<std::uint32_t> address, milliseconds elapsed,
                             std::optional<milliseconds> left, std::size_t width) {
  char head[48];
  std::snprintf(head, sizeof head, "socket %d %-10s ", socket, operation.c_str());
  std::string line = head;
  // A negative fraction means the total is unknown: bar, percentage and address are left out.
  if (fraction >= 0) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Rounds down, as does the percentage, so the bar fills only at the very end: 0.5 gives 8 of
    // 16 marks, 0.99 gives 15.
    const int filled = static_cast<int>(f * kBarWidth);
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "] %3d%%", static_cast<int>(f * 100));
    line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
            std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + numbers;
    if (address) line += "  " + HexNumber(*address);
  }
  line += "  elapsed " + Clock(elapsed);
  if (left) line += "  left " + Clock(*left);
  // Stays one column short of the width, 79 characters at 80. A line that wrapped would take two
  // rows and upset the count of rows to move up.
  if (line.size() >= width) line.resize(width > 0 ? width - 1 : 0);
  return line;
}

ProgressDisplay::ProgressDisplay(int fd, std::vector<int> sockets, std::uint32_t firstAddress, std::uint32_t locations,
                                 std::uint32_t step)
    : fd_(fd), firstAddress_(firstAddress), locations_(locations), step_(step) {
  for (const int s : sockets) lines_.push_back({s, 0, 0, std::chrono::steady_clock::now()});
  // Started after lines_ is filled, because the thread reads it.
  ticker_ = std::thread([this] { Tick(); });
}

ProgressDisplay::~ProgressDisplay() { Clear(); }

void ProgressDisplay::Tick() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // The wait releases the mutex, which lets the job's calls in between ticks; the predicate ends
    // it early once Clear sets stopping_.
    wake_.wait_for(lock, kTick, [this] { return stopping_; });
    if (!stopping_ && !operation_.empty()) DrawLocked();
  }
}

void ProgressDisplay::StartOperation(const std::string& operation) {
  std::lock_guard lock(mutex_);
  operation_ = operation;
  for (Line& line : lines_) line = {line.socket, 0, 0, std::chrono::steady_clock::now()};
  DrawLocked();
}

// Draws nothing itself; the next draw shows the socket starting over.
void ProgressDisplay::ResetSocket(int socket) {
  std::lock_guard lock(mutex_);
  for (Line& line : lines_)
    if (line.socket == socket) line = {socket, 0, 0, std::chrono::steady_clock::now()};
}

void ProgressDisplay::Step(int socket) {
  std::lock_guard lock(mutex_);
  for (Line& line : lines_)
    if (line.socket == socket) {
      ++line.steps;
      // The last step may be partial, so the count is capped: 16 steps of 64 over 1000 locations
      // give 1000, not 1024. The outer max keeps a line from moving back.
      line.done = std::max(line.done, std::min(locations_, line.steps * step_));
    }
  // Between ticks a step is drawn when the last was a while ago.
  if (std::chrono::steady_clock::now() - lastDraw_ >= kTick / 2) DrawLocked();
}

void ProgressDisplay::Passed(int socket) {
  std::lock_guard lock(mutex_);
  for (Line& line : lines_)
    if (line.socket == socket) line.done = locations_;
  // Always drawn: a quick pass would otherwise never show its end.
  DrawLocked();
}

void ProgressDisplay::Reached(std::uint32_t address) {
  std::lock_guard lock(mutex_);
  // The address counts as done itself: 0x10F from a first address of 0x100 is 16 locations. One
  // below the first gives 0, where the subtraction would wrap.
  const std::uint32_t done = address >= firstAddress_ ? std::min(locations_, address - firstAddress_ + 1) : 0;
  for (Line& line : lines_) line.done = std::max(line.done, done);
}

// The caller must hold mutex_.
void ProgressDisplay::DrawLocked() {
  if (cleared_) return;
  const auto now = std::chrono::steady_clock::now();
  lastDraw_ = now;
  const std::size_t width = TerminalWidth(fd_);
  std::string text = "\r";
  // The cursor rests on the last line, so three sockets need a move of two up. A single line skips
  // this, since terminals take a count of 0 as 1.
  if (drawn_ && lines_.size() > 1) text += "\x1b[" + std::to_string(lines_.size() - 1) + "A";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    const auto elapsed = std::chrono::duration_cast<milliseconds>(now - line.started);
    double fraction = -1;
    std::optional<std::uint32_t> address;
    std::optional<milliseconds> left;
    // With 250 of 1000 locations done after 10 s, the 750 others are put at 30 s. The address
    // shown is the last one done.
    if (locations_ > 0) {
      fraction = static_cast<double>(line.done) / locations_;
      if (line.done > 0) address = firstAddress_ + line.done - 1;
      // The pace so far decides the rest; at the start there is none.
      if (line.done > 0 && line.done < locations_)
        left = milliseconds(
            static_cast<long long>(static_cast<double>(elapsed.count()) * (locations_ - line.done) / line.done));
      else if (line.done >= locations_)
        left = milliseconds(0);
    }
    // The closing sequence clears what a longer earlier line left on the row.
    text += ProgressLineText(line.socket, operation_, fraction, address, elapsed, left, width) + "\x1b[K";
    if (i + 1 < lines_.size()) text += "\n";
  }
  WriteAll(fd_, text);
  drawn_ = true;
}

void ProgressDisplay::Clear() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (drawn_ && !cleared_) {
      std::string text = "\r";
      if (lines_.size() > 1) text += "\x1b[" + std::to_string(lines_.size() - 1) + "A";
      WriteAll(fd_, text + "\x1b[J");
    }
    cleared_ = true;
  }
  // Waking and joining happen outside the lock, as Tick needs the mutex to see stopping_ and
  // leave. A second call finds nothing to erase or join.
  wake_.notify_all();
  if (ticker_.joinable()) ticker_.join();
}

std::unique_ptr<ProgressDisplay> OpenProgressDisplay(bool quiet, std::vector<int> sockets, std::uint32_t firstAddress,
                                                     std::uint32_t locations, std::uint32_t step) {
  // The caller gets a null pointer when there is no display, so it must test for it.
  if (quiet || !::isatty(STDERR_FILENO)) return nullptr;
  return std::make_unique<ProgressDisplay>(STDERR_FILENO, std::move(sockets), firstAddress, locations, step);
}

}  // namespace vk::batch
