#pragma once
// A real PostgreSQL server of the Debian packages for one test: a cluster
// made by initdb in a directory of its own, listening on a Unix socket only
// (no TCP port), stopped and removed when the test ends. Run as root, the
// server runs as the unprivileged user nobody (PostgreSQL refuses root).
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vk::test {

class PostgresServer {
 public:
  // The server's binaries (initdb, pg_ctl) of the newest installed version;
  // empty when none is installed.
  static std::string BinDir();

  PostgresServer();  // initdb and start; ok() says whether it runs
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool ok() const { return ok_; }
  const std::string& problem() const { return problem_; }
  // A libpq URI of the server's database "postgres" through its socket.
  std::string Uri() const;
  // The socket's directory.
  std::string SocketDir() const { return dir_ / "run"; }
  // Runs one SQL command through psql; its unaligned output (rows as
  // "a|b" lines).
  std::string Query(const std::string& sql) const;

 private:
  bool RunAsServerUser(const std::vector<std::string>& argv, std::string& output) const;

  TempDir dir_;
  std::string bin_;
  bool ok_ = false;
  std::string problem_;
};

// Skips the test, visibly, when no PostgreSQL server is installed; else a
// started server (the test fails when it does not start).
#define VK_REQUIRE_POSTGRES(server)                                                          \
  if (vk::test::PostgresServer::BinDir().empty())                                            \
    GTEST_SKIP() << "no PostgreSQL server installed (scripts/setup.sh installs postgresql)"; \
  vk::test::PostgresServer server;                                                           \
  ASSERT_TRUE(server.ok()) << server.problem()

}  // namespace vk::test
