#include "support/postgres_server.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace vk::test {

namespace {

constexpr uid_t kNobody = 65534;

bool AsRoot() { return ::geteuid() == 0; }

}  // namespace

std::string PostgresServer::BinDir() {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
    if (::access((entry.path() / "bin/initdb").c_str(), X_OK) == 0 &&
        ::access((entry.path() / "bin/pg_ctl").c_str(), X_OK) == 0)
      found.push_back(entry.path() / "bin");
  if (found.empty()) return "";
  // The newest version: the longest name, then the largest.
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return found.back();
}

bool PostgresServer::RunAsServerUser(const std::vector<std::string>& argv, std::string& output) const {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    if (AsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(121);
    ::setenv("LC_ALL", "C", 1);
    ::setenv("PGTZ", "UTC", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

PostgresServer::PostgresServer() : bin_(BinDir()) {
  if (bin_.empty()) {
    problem_ = "no PostgreSQL server installed";
    return;
  }
  // The server user must reach its directories inside the test's own.
  ::chmod(dir_.path().c_str(), 0755);
  const std::string data = dir_ / "data", run = dir_ / "run";
  for (const std::string& d : {data, run}) {
    ::mkdir(d.c_str(), 0700);
    if (AsRoot() && ::chown(d.c_str(), kNobody, kNobody) != 0) {
      problem_ = "cannot give " + d + " to the server user";
      return;
    }
  }
  std::string output;
  if (!RunAsServerUser({bin_ + "/initdb", "-D", data, "-A", "trust", "-U", "veldraskonit", "-E", "UTF8", "--locale=C",
                        "--no-sync", "--no-instructions"},
                       output)) {
    problem_ = "initdb failed: " + output;
    return;
  }
  output.clear();
  // A Unix socket in the test's directory and no TCP listener at all.
  if (!RunAsServerUser({bin_ + "/pg_ctl", "-D", data, "-l", data + "/server.log", "-w", "-t", "60", "-o",
                        "-k " + run + " -c listen_addresses= -c max_connections=50", "start"},
                       output)) {
    problem_ = "the server did not start: " + output + dir_.Read("data/server.log");
    return;
  }
  ok_ = true;
}

PostgresServer::~PostgresServer() {
  if (!ok_) return;
  std::string ignored;
  RunAsServerUser({bin_ + "/pg_ctl", "-D", dir_ / "data", "-m", "fast", "-w", "stop"}, ignored);
}

std::string PostgresServer::Uri() const { return "postgresql:///postgres?host=" + SocketDir() + "&user=veldraskonit"; }

std::string PostgresServer::Query(const std::string& sql) const {
  std::string output;
  const std::string psql = ::access((bin_ + "/psql").c_str(), X_OK) == 0 ? bin_ + "/psql" : "/usr/bin/psql";
  RunAsServerUser({psql, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", SocketDir(), "-U", "veldraskonit", "-d",
                   "postgres", "-c", sql},
                  output);
  return output;
}

}  // namespace vk::test
