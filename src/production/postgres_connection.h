#pragma once
// One connection to a PostgreSQL server through libpq, for the serial
// sequence and the job records that the stations of a line share. Commands
// take their values as parameters, never spliced into the SQL text.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;

namespace vk::production {

using SqlValue = std::optional<std::string>;  // nullopt is NULL
using SqlRow = std::vector<SqlValue>;

class PostgresConnection {
 public:
  PostgresConnection() = default;
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Connects to the server of a libpq connection string or URI; false with a
  // message that names the server (never its password).
  bool Connect(const std::string& address, std::string& problem);
  // The server as messages name it: "database D on H:P" (H the socket
  // directory for a Unix socket).
  const std::string& Server() const { return server_; }

  // Runs one command with text parameters; its rows (as text) into rows when
  // given. False with a message naming the server.
  bool Run(const std::string& sql, const std::vector<SqlValue>& parameters, std::string& problem,
           std::vector<SqlRow>* rows = nullptr);
  // BEGIN, the body, COMMIT; ROLLBACK when the body returns false or the
  // commit fails.
  template <typename Body>
  bool InTransaction(std::string& problem, Body body) {
    if (!Run("BEGIN", {}, problem)) return false;
    if (!body() || !Run("COMMIT", {}, problem)) {
      std::string ignored;
      Run("ROLLBACK", {}, ignored);
      return false;
    }
    return true;
  }
  // Runs statements that create tables when they are missing. Stations that
  // start at the same moment wait for each other on an advisory lock (two
  // concurrent CREATE TABLE IF NOT EXISTS can both try to create a table).
  bool CreateTablesOnce(std::initializer_list<const char*> statements, std::string& problem);

 private:
  pg_conn* connection_ = nullptr;
  std::string server_;
};

// The server an address names, without connecting ("database D on H:P").
std::string ServerOfAddress(const std::string& address);

}  // namespace vk::production
