// vk-emulated-bus: runs an unmodified program on an emulated ISA bus, so that
// the real card's paths (VELDRASKONIT_CARD=port and =devport) can be tested on
// machines without a card, and without port access.
//
//   vk-emulated-bus [--card FILE] [--log FILE] [--waits TRACE] [--lock-dir DIR] [--user UID:GID]
//                   [--assume-rawio] -- PROGRAM ARGS...
//   vk-emulated-bus --calibrate
//
// Safe by construction; nothing the program does reaches a real port:
// - Before execve the child installs a seccomp filter that hands ioperm, iopl,
//   open, openat, close, pread64 and pwrite64 to this supervisor. The
//   supervisor never lets ioperm or iopl reach the kernel: it answers them
//   itself (success where the caller holds CAP_SYS_RAWIO, as the kernel would
//   want, EPERM otherwise), so no port permission is ever granted and every
//   IN/OUT of the program faults. When the filter cannot be installed the
//   child ends before execve and the supervisor exits with 125: the program
//   never runs unguarded. Should the supervisor die, the kernel kills the
//   program (PTRACE_O_EXITKILL), and without a tracer the filter makes every
//   one of those calls fail (ENOSYS).
// - A fault of an IN or OUT on a port the program was "granted" is carried out
//   against the virtual card model; its result goes into the registers and the
//   program goes on after the instruction. Every other SIGSEGV (another fault,
//   a port not granted, kill -SEGV) is delivered to the program unchanged.
// - An open of /dev/port (by that name or of the device itself) opens
//   /dev/null instead, and pread/pwrite on that descriptor are answered from
//   the virtual card one byte per port, the file offset being the port.
// The access log (--log) has one line per access, "<ns> out 0x284 0x48", with
// the CLOCK_MONOTONIC_RAW time the supervisor saw it at, and lines of its own:
// "<ns> access-cost port=N devport=M", "<ns> ioperm 0x200 248 on granted",
// "<ns> open PATH uid=N [rawio] [devport]" (rawio: the caller holds
// CAP_SYS_RAWIO), "<ns> devport fd N".
//
// Before the program starts, the supervisor measures its own cost per access
// in ns, for each of the two ways: the median gap between the trapped OUTs,
// and between the pwrites on /dev/port, of a child that does nothing else
// (--calibrate prints them and ends). Its median handling of an access
// (from the stop seen to the program let go on) is logged beside them, and
// the job's at the end ("<ns> handling N"): the supervisor does more for a
// card than for the calibration, which must not count as the program's.
// --user makes the child that user after the filter is installed (root only),
// so that a program given file capabilities keeps them across execve.
// --waits takes the waits of the same job's trace on the virtual card for the
// chips' clock (emulated_card.h says why).
// --lock-dir runs the program in a private mount namespace with DIR bound over
// /run/lock: the card's lock there is the machine's, and tests that run at
// once, or a console that drives a real card, must not share it.
// --assume-rawio answers ioperm, iopl and the open of /dev/port as if the
// program held CAP_SYS_RAWIO, so that tests of anything but the privileges
// run alike as root and as an ordinary user.
// The exit status is the program's, 128 + the signal that ended it.
#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "emulated_bus/emulated_card.h"
#include "emulated_bus/port_instruction.h"
#include "emulated_bus/virtual_card_trace.h"
#include "platform/clock.h"

namespace vk::emulated_bus {

namespace {

constexpr int kExitRefused = 125;
constexpr int kCapSysRawio = 17;
constexpr const char* kHarmlessFile = "/dev/null";
constexpr std::size_t kPathMax = 4096;

struct Options {
  std::string card;
  std::string log;
  std::string lockDir;
  std::string waits;
  std::optional<std::pair<uid_t, gid_t>> user;
  bool calibrate = false;
  bool assumeRawio = false;
  char** program = nullptr;
};

[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "vk-emulated-bus: %s\n", why.c_str());
  std::exit(kExitRefused);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  int i = 1;
  auto value = [&](const char* name) -> std::string {
    if (i + 1 >= argc) Refuse(std::string(name) + " needs a value");
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--card") {
      o.card = value("--card");
    } else if (arg == "--log") {
      o.log = value("--log");
    } else if (arg == "--waits") {
      o.waits = value("--waits");
    } else if (arg == "--lock-dir") {
      o.lockDir = value("--lock-dir");
    } else if (arg == "--user") {
      unsigned long uid = 0, gid = 0;
      if (std::sscanf(value("--user").c_str(), "%lu:%lu", &uid, &gid) != 2) Refuse("--user takes UID:GID");
      o.user = std::make_pair(static_cast<uid_t>(uid), static_cast<gid_t>(gid));
    } else if (arg == "--assume-rawio") {
      o.assumeRawio = true;
    } else if (arg == "--calibrate") {
      o.calibrate = true;
    } else {
      Refuse("unknown option " + arg + " (the program follows --)");
    }
  }
  if (!o.calibrate && i >= argc) Refuse("no program given");
  o.program = argv + i;
  return o;
}

// The calls the supervisor answers; any other runs as usual. x32 calls and
// other architectures are refused outright: they could reach ioperm unseen.
sock_fprog& Filter() {
  static sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ioperm, 6, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_iopl, 5, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, 4, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_close, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pread64, 1, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pwrite64, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  static sock_fprog program{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
  return program;
}

[[noreturn]] void ChildFails(const char* what) {
  std::fprintf(stderr, "vk-emulated-bus: %s failed (%s); the program is not started\n", what, std::strerror(errno));
  ::_exit(kExitRefused);
}

void WriteOwnFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ChildFails(path);
  ::close(fd);
}

// Root makes a mount namespace; anyone else first a user namespace in which
// they are themselves (an ordinary user still, without capabilities once the
// program is executed).
// Where no namespace may be made at all (a container that forbids unshare),
// the program uses the machine's /run/lock, and the log says so: the tests'
// card bases differ, so that their own runs still do not meet.
int childLogFd = -1;

void BindLockDir(const std::string& dir) {
  if (::unshare(CLONE_NEWNS) != 0) {
    const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      const std::string line = std::to_string(platform::RawMonotonicNs()) +
                               " lock-dir not bound: no private mount namespace (" + std::strerror(errno) + ")\n";
      if (childLogFd >= 0 && ::write(childLogFd, line.data(), line.size()) < 0) ChildFails("writing the log");
      return;
    }
    WriteOwnFile("/proc/self/setgroups", "deny");
    WriteOwnFile("/proc/self/uid_map", uid + " " + uid + " 1");
    WriteOwnFile("/proc/self/gid_map", gid + " " + gid + " 1");
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(dir.c_str(), "/run/lock", nullptr, MS_BIND, nullptr) != 0)
    ChildFails("binding the --lock-dir over /run/lock");
}

[[noreturn]] void RunProgram(const Options& o) {
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) std::signal(sig, SIG_DFL);
  if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ChildFails("PTRACE_TRACEME");
  // The supervisor sets its options while the child waits here, before the filter
  // could send it a single call.
  ::raise(SIGSTOP);
  if (!o.lockDir.empty()) BindLockDir(o.lockDir);
  // Without no_new_privs only a process with CAP_SYS_ADMIN may install a filter;
  // --user needs that, so that a file capability of the program takes effect.
  if (!o.user && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) ChildFails("PR_SET_NO_NEW_PRIVS");
  if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &Filter()) != 0) ChildFails("installing the seccomp filter");
  if (o.user) {
    const gid_t gid = o.user->second;
    const uid_t uid = o.user->first;
    if (::setgroups(1, &gid) != 0) ChildFails("setgroups");
    if (::setresgid(gid, gid, gid) != 0) ChildFails("setresgid");
    if (::setresuid(uid, uid, uid) != 0) ChildFails("setresuid");
  }
  ::execvp(o.program[0], o.program);
  std::fprintf(stderr, "vk-emulated-bus: cannot run %s: %s\n", o.program[0], std::strerror(errno));
  ::_exit(127);
}

struct Tracee {
  int memFd = -1;
  int schedstatFd = -1;
  bool started = false;
  // An open of /dev/port under way: its path bytes are put back at its end.
  std::uint64_t pathAddress = 0;
  std::string savedPath;
};

class Supervisor {
 public:
  // calibrating: the child has asked for no port, and is answered all the
  // same; assumeRawio: every tracee counts as holding CAP_SYS_RAWIO.
  Supervisor(PortAnswerer& bus, bool calibrating, bool assumeRawio)
      : bus_(bus), calibrating_(calibrating), assumeRawio_(assumeRawio || calibrating) {}

  // Runs until every tracee has ended; the main one's status.
  int Run(pid_t main);
  // The median time from seeing an access to letting the program go on.
  std::uint64_t MedianHandling();

 private:
  void Continue(pid_t pid, int sig = 0) { ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(sig)); }
  int Mem(pid_t pid);
  std::uint64_t Held(pid_t pid);
  bool ReadMemory(pid_t pid, std::uint64_t address, void* data, std::size_t count);
  bool WriteMemory(pid_t pid, std::uint64_t address, const void* data, std::size_t count);
  std::string ReadPath(pid_t pid, std::uint64_t address);
  void OnSegv(pid_t pid, std::uint64_t stamp);
  void OnSyscall(pid_t pid, std::uint64_t stamp);
  void OnSyscallExit(pid_t pid, std::uint64_t stamp);
  void Answer(pid_t pid, user_regs_struct& regs, long result);
  void OnIoperm(pid_t pid, user_regs_struct& regs, std::uint64_t stamp);
  void OnIopl(pid_t pid, user_regs_struct& regs, std::uint64_t stamp);
  void OnOpen(pid_t pid, user_regs_struct& regs, std::uint64_t stamp);
  void OnDevPort(pid_t pid, user_regs_struct& regs, bool write, std::uint64_t stamp);
  bool Granted(std::uint16_t port, int size) const;
  bool MayUsePorts(pid_t pid) const;
  void Note(std::uint64_t stamp, const std::string& text) { bus_.Note(stamp, text); }

  PortAnswerer& bus_;
  bool calibrating_;
  bool assumeRawio_;
  std::map<pid_t, Tracee> tracees_;
  std::set<long> devPortFds_;
  std::bitset<65536> granted_;
  std::vector<std::uint64_t> handling_;
  bool allPorts_ = false;
};

int Supervisor::Mem(pid_t pid) {
  Tracee& t = tracees_[pid];
  if (t.memFd < 0) t.memFd = ::open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDWR | O_CLOEXEC);
  return t.memFd;
}

// The time a thread has waited on a run queue (the second number of its
// schedstat); 0 where the kernel keeps no such figures.
std::uint64_t RunQueueWait(int& fd, const std::string& path) {
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  char text[96];
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = '\0';
  unsigned long long running = 0, waiting = 0;
  return std::sscanf(text, "%llu %llu", &running, &waiting) == 2 ? waiting : 0;
}

// What a loaded machine has added to the intervals so far: the program kept
// from a processor, and the supervisor woken late at a stop.
std::uint64_t Supervisor::Held(pid_t pid) {
  static int self = -1;
  Tracee& t = tracees_[pid];
  return RunQueueWait(t.schedstatFd, "/proc/" + std::to_string(pid) + "/schedstat") +
         RunQueueWait(self, "/proc/self/schedstat");
}

bool Supervisor::ReadMemory(pid_t pid, std::uint64_t address, void* data, std::size_t count) {
  return ::pread(Mem(pid), data, count, static_cast<off_t>(address)) == static_cast<ssize_t>(count);
}

// Writes through /proc/PID/mem reach read-only pages too (a string literal).
bool Supervisor::WriteMemory(pid_t pid, std::uint64_t address, const void* data, std::size_t count) {
  return ::pwrite(Mem(pid), data, count, static_cast<off_t>(address)) == static_cast<ssize_t>(count);
}

std::string Supervisor::ReadPath(pid_t pid, std::uint64_t address) {
  std::string path;
  char chunk[256];
  while (path.size() < kPathMax) {
    // A chunk may cross into an unmapped page: then byte by byte.
    std::size_t got = ReadMemory(pid, address + path.size(), chunk, sizeof chunk) ? sizeof chunk : 0;
    if (got == 0 && ReadMemory(pid, address + path.size(), chunk, 1)) got = 1;
    if (got == 0) break;
    const char* end = static_cast<const char*>(std::memchr(chunk, '\0', got));
    path.append(chunk, end ? static_cast<std::size_t>(end - chunk) : got);
    if (end) break;
  }
  return path;
}

// From /proc/PID/status: the effective capabilities and the file-system uid.
struct Credentials {
  bool rawio = false;
  unsigned long fsuid = 0;
};

Credentials ReadCredentials(pid_t pid) {
  Credentials c;
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "re");
  if (!f) return c;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long caps = 0;
    unsigned long r, e, s, fs;
    if (std::sscanf(line, "CapEff: %llx", &caps) == 1) c.rawio = (caps >> kCapSysRawio) & 1;
    if (std::sscanf(line, "Uid: %lu %lu %lu %lu", &r, &e, &s, &fs) == 4) c.fsuid = fs;
  }
  std::fclose(f);
  return c;
}

std::string Hex(unsigned long value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lX", value);
  return text;
}

bool Supervisor::MayUsePorts(pid_t pid) const { return assumeRawio_ || ReadCredentials(pid).rawio; }

bool Supervisor::Granted(std::uint16_t port, int size) const {
  if (calibrating_) return true;
  for (int k = 0; k < size; ++k)
    if (!allPorts_ && (port + k > 0xFFFF || !granted_[static_cast<std::size_t>(port + k)])) return false;
  return true;
}

void Supervisor::OnSegv(pid_t pid, std::uint64_t stamp) {
  siginfo_t info{};
  user_regs_struct regs{};
  std::uint8_t code[15] = {};
  std::optional<PortInstruction> op;
  if (::ptrace(PTRACE_GETSIGINFO, pid, nullptr, &info) == 0 && info.si_code == SI_KERNEL &&
      ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) == 0 && ReadMemory(pid, regs.rip, code, 1)) {
    // The bytes after the opcode may lie beyond the code's last page.
    std::size_t count = 1;
    while (count < sizeof code && ReadMemory(pid, regs.rip + count, code + count, 1)) ++count;
    op = DecodePortInstruction(code, count);
  }
  const std::uint16_t port =
      op ? static_cast<std::uint16_t>(op->portInDx ? (regs.rdx & 0xFFFF) : op->immediatePort) : 0;
  if (!op || !Granted(port, op->size)) return Continue(pid, SIGSEGV);
  const AccessTime at{stamp, Way::Port, Held(pid)};
  if (op->in) {
    std::uint32_t value = 0;
    for (int k = 0; k < op->size; ++k)
      value |= std::uint32_t{bus_.In(static_cast<std::uint16_t>(port + k), at)} << (8 * k);
    regs.rax = MergeInResult(regs.rax, op->size, value);
  } else {
    for (int k = 0; k < op->size; ++k)
      bus_.Out(static_cast<std::uint16_t>(port + k), static_cast<std::uint8_t>(regs.rax >> (8 * k)), at);
  }
  regs.rip += op->length;
  ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
  handling_.push_back(platform::RawMonotonicNs() - stamp);
  Continue(pid);
}

// Skips the call: the program sees result as its return value.
void Supervisor::Answer(pid_t pid, user_regs_struct& regs, long result) {
  regs.orig_rax = static_cast<unsigned long long>(-1);
  regs.rax = static_cast<unsigned long long>(result);
  ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
  Continue(pid);
}

void Supervisor::OnIoperm(pid_t pid, user_regs_struct& regs, std::uint64_t stamp) {
  const unsigned long from = regs.rdi, count = regs.rsi;
  const bool on = regs.rdx != 0;
  long result = 0;
  if (from + count > 0x10000 || from + count < from) {
    result = -EINVAL;
  } else if (on && !MayUsePorts(pid)) {
    result = -EPERM;
  } else {
    for (unsigned long p = from; p < from + count; ++p) granted_[p] = on;
  }
  Note(stamp, "ioperm " + Hex(from) + " " + std::to_string(count) + (on ? " on " : " off ") +
                  (result == 0 ? "granted" : "refused"));
  Answer(pid, regs, result);
}

void Supervisor::OnIopl(pid_t pid, user_regs_struct& regs, std::uint64_t stamp) {
  const unsigned long level = regs.rdi;
  long result = 0;
  if (level > 3)
    result = -EINVAL;
  else if (level > 0 && !MayUsePorts(pid))
    result = -EPERM;
  else
    allPorts_ = level == 3;
  Note(stamp, "iopl " + std::to_string(level) + (result == 0 ? " granted" : " refused"));
  Answer(pid, regs, result);
}

void Supervisor::OnOpen(pid_t pid, user_regs_struct& regs, std::uint64_t stamp) {
  const bool at = regs.orig_rax == SYS_openat;
  const std::uint64_t address = at ? regs.rsi : regs.rdi;
  const int dirFd = at ? static_cast<int>(regs.rdi) : AT_FDCWD;
  const std::string path = ReadPath(pid, address);
  const Credentials who = ReadCredentials(pid);
  std::string full = path;
  if (path.empty() || path[0] != '/')
    full = "/proc/" + std::to_string(pid) + (dirFd == AT_FDCWD ? "/cwd/" : "/fd/" + std::to_string(dirFd) + "/") + path;
  struct stat st {};
  const bool devPort = path == "/dev/port" ||
                       (::stat(full.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 4));
  Note(stamp, "open " + path + " uid=" + std::to_string(who.fsuid) + (who.rawio ? " rawio" : "") +
                  (devPort ? " devport" : ""));
  if (!devPort) return Continue(pid);
  // The kernel wants CAP_SYS_RAWIO for /dev/port, whatever the file's mode says.
  if (!who.rawio && !assumeRawio_) return Answer(pid, regs, -EPERM);
  const std::size_t replace = std::strlen(kHarmlessFile) + 1;
  Tracee& t = tracees_[pid];
  t.savedPath.assign(replace, '\0');
  if (path.size() + 1 < replace || !ReadMemory(pid, address, t.savedPath.data(), replace) ||
      !WriteMemory(pid, address, kHarmlessFile, replace))
    return Answer(pid, regs, -ENXIO);
  t.pathAddress = address;
  // To its end, where the descriptor is known and the path is put back.
  ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
}

void Supervisor::OnSyscallExit(pid_t pid, std::uint64_t stamp) {
  Tracee& t = tracees_[pid];
  user_regs_struct regs{};
  if (t.pathAddress != 0 && ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) == 0) {
    WriteMemory(pid, t.pathAddress, t.savedPath.data(), t.savedPath.size());
    const long fd = static_cast<long>(regs.rax);
    if (fd >= 0) devPortFds_.insert(fd);
    Note(stamp, "devport fd " + std::to_string(fd));
  }
  t.pathAddress = 0;
  Continue(pid);
}

void Supervisor::OnDevPort(pid_t pid, user_regs_struct& regs, bool write, std::uint64_t stamp) {
  const std::uint64_t buffer = regs.rsi;
  const std::uint64_t count = std::min<std::uint64_t>(regs.rdx, 0x10000);
  const std::uint64_t offset = regs.r10;
  std::vector<std::uint8_t> bytes(count);
  std::uint64_t done = 0;
  const AccessTime at{stamp, Way::DevPort, Held(pid)};
  if (write && !ReadMemory(pid, buffer, bytes.data(), count)) return Answer(pid, regs, -EFAULT);
  for (; done < count && offset + done < 0x10000; ++done) {
    const auto port = static_cast<std::uint16_t>(offset + done);
    if (write)
      bus_.Out(port, bytes[done], at);
    else
      bytes[done] = bus_.In(port, at);
  }
  if (!write && !WriteMemory(pid, buffer, bytes.data(), done)) return Answer(pid, regs, -EFAULT);
  handling_.push_back(platform::RawMonotonicNs() - stamp);
  Answer(pid, regs, static_cast<long>(done));
}

void Supervisor::OnSyscall(pid_t pid, std::uint64_t stamp) {
  user_regs_struct regs{};
  if (::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) return Continue(pid);
  switch (regs.orig_rax) {
    case SYS_ioperm: return OnIoperm(pid, regs, stamp);
    case SYS_iopl: return OnIopl(pid, regs, stamp);
    case SYS_open:
    case SYS_openat: return OnOpen(pid, regs, stamp);
    case SYS_close:
      devPortFds_.erase(static_cast<long>(regs.rdi));
      return Continue(pid);
    case SYS_pread64:
    case SYS_pwrite64:
      if (devPortFds_.count(static_cast<long>(regs.rdi)))
        return OnDevPort(pid, regs, regs.orig_rax == SYS_pwrite64, stamp);
      return Continue(pid);
    default: return Continue(pid);
  }
}

pid_t forwardTo = 0;

void Forward(int sig) {
  if (forwardTo > 0) ::kill(forwardTo, sig);
}

std::uint64_t Supervisor::MedianHandling() {
  if (handling_.empty()) return 0;
  std::nth_element(handling_.begin(), handling_.begin() + static_cast<long>(handling_.size() / 2), handling_.end());
  return handling_[handling_.size() / 2];
}

int Supervisor::Run(pid_t main) {
  int mainStatus = 0;
  tracees_[main].started = true;
  for (;;) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, __WALL);
    const std::uint64_t stamp = platform::RawMonotonicNs();
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // ECHILD: every tracee has ended
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      if (pid == main) mainStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      for (int fd : {tracees_[pid].memFd, tracees_[pid].schedstatFd})
        if (fd >= 0) ::close(fd);
      tracees_.erase(pid);
      continue;
    }
    if (!WIFSTOPPED(status)) continue;
    const int sig = WSTOPSIG(status);
    const int event = status >> 16;
    Tracee& t = tracees_[pid];
    if (event == PTRACE_EVENT_SECCOMP) {
      OnSyscall(pid, stamp);
    } else if (event != 0) {
      Continue(pid);  // exec, clone, fork: nothing to do
    } else if (sig == (SIGTRAP | 0x80)) {
      OnSyscallExit(pid, stamp);
    } else if (!t.started && sig == SIGSTOP) {
      t.started = true;  // a new thread's or child's first stop
      Continue(pid);
    } else if (sig == SIGSEGV) {
      OnSegv(pid, stamp);
    } else {
      siginfo_t info{};
      // A group-stop has no siginfo: let it go on rather than stop the program.
      Continue(pid, ::ptrace(PTRACE_GETSIGINFO, pid, nullptr, &info) == 0 ? sig : 0);
    }
  }
  return mainStatus;
}

// Forks what runs as the tracee and waits for its first stop.
template <typename Child>
pid_t StartTracee(Child child, bool withOptions) {
  const pid_t pid = ::fork();
  if (pid < 0) Refuse(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) child();
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) Refuse("the child did not stop for the supervisor");
  const long options = PTRACE_O_EXITKILL | (withOptions ? PTRACE_O_TRACESECCOMP | PTRACE_O_TRACESYSGOOD |
                                                               PTRACE_O_TRACEEXEC | PTRACE_O_TRACECLONE |
                                                               PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK
                                                         : 0);
  if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options)) != 0)
    Refuse(std::string("PTRACE_SETOPTIONS: ") + std::strerror(errno));
  ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  return pid;
}

constexpr int kCalibrationAccesses = 400;
// Beyond every card base: the calibration reaches no card.
constexpr std::uint16_t kCalibrationPort = 0x2FF;

// Does nothing but accesses, first trapped OUTs, then pwrites on /dev/port.
[[noreturn]] void CalibrationChild() {
  if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kExitRefused);
  ::raise(SIGSTOP);
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &Filter()) != 0)
    ::_exit(kExitRefused);
  for (int k = 0; k < kCalibrationAccesses; ++k) asm volatile("outb %%al, %%dx" : : "a"(0), "d"(kCalibrationPort));
  const int fd = ::open("/dev/port", O_RDWR | O_CLOEXEC);
  const std::uint8_t value = 0;
  for (int k = 0; k < kCalibrationAccesses; ++k) {
    ssize_t ignored = ::pwrite(fd, &value, 1, kCalibrationPort);
    (void)ignored;
  }
  ::_exit(0);
}

// Keeps the times of the accesses, answers nothing.
class StampRecorder final : public PortAnswerer {
 public:
  std::uint8_t In(std::uint16_t, const AccessTime& at) override {
    Keep(at.stampNs, at.way);
    return 0xFF;
  }
  void Out(std::uint16_t, std::uint8_t, const AccessTime& at) override { Keep(at.stampNs, at.way); }
  // The median gap between two accesses of the way.
  std::uint64_t MedianGap(Way way) {
    std::vector<std::uint64_t>& stamps = way == Way::Port ? port_ : devPort_;
    std::vector<std::uint64_t> gaps;
    for (std::size_t k = 1; k < stamps.size(); ++k) gaps.push_back(stamps[k] - stamps[k - 1]);
    if (gaps.empty()) Refuse("the calibration saw no access");
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
  }

 private:
  void Keep(std::uint64_t stampNs, Way way) { (way == Way::Port ? port_ : devPort_).push_back(stampNs); }
  std::vector<std::uint64_t> port_, devPort_;
};

AccessCost MeasureAccessCost() {
  StampRecorder recorder;
  Supervisor supervisor(recorder, true, true);
  if (supervisor.Run(StartTracee(CalibrationChild, true)) != 0) Refuse("the calibration child failed");
  return {recorder.MedianGap(Way::Port), recorder.MedianGap(Way::DevPort), supervisor.MedianHandling()};
}

}  // namespace

int Main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  const AccessCost cost = MeasureAccessCost();
  if (o.calibrate) {
    std::printf("port=%llu devport=%llu handling=%llu\n", static_cast<unsigned long long>(cost.portNs),
                static_cast<unsigned long long>(cost.devPortNs), static_cast<unsigned long long>(cost.handlingNs));
    return 0;
  }
  int logFd = -1;
  if (!o.log.empty()) {
    logFd = ::open(o.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) Refuse("cannot open the log " + o.log + ": " + std::strerror(errno));
  }
  childLogFd = logFd;
  EmulatedCard card;
  std::string error;
  if (!card.Open(o.card, logFd, cost, error)) Refuse("the virtual card: " + error);
  if (!o.waits.empty()) {
    VirtualCardTrace trace;
    if (!ReadVirtualCardTrace(o.waits, trace)) Refuse("cannot read the trace " + o.waits);
    std::vector<std::uint64_t> waits;
    for (const TracedAccess& access : trace.accesses) waits.push_back(access.waitNs);
    card.FollowWaits(std::move(waits));
  }
  // Keys of the terminal reach the program itself; a TERM for the supervisor is passed on.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
  Supervisor supervisor(card, false, o.assumeRawio);
  const pid_t program = StartTracee([&o] { RunProgram(o); }, true);
  card.StartLog();
  forwardTo = program;
  struct sigaction forward {};
  forward.sa_handler = Forward;
  ::sigaction(SIGTERM, &forward, nullptr);
  const int status = supervisor.Run(program);
  card.Note(platform::RawMonotonicNs(), "handling " + std::to_string(supervisor.MedianHandling()));
  return status;
}

}  // namespace vk::emulated_bus

int main(int argc, char** argv) { return vk::emulated_bus::Main(argc, argv); }
