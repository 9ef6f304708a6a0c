#include "production/postgres_connection.h"

#include <libpq-fe.h>

namespace vk::production {

namespace {

// libpq's or the server's error as one line that is safe on a terminal: the
// server may quote what it was sent, and its text is not ours.
std::string OneLine(const char* text) {
  std::string line = text ? text : "";
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  for (char& c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\t')
      c = ' ';
    else if (u < 0x20 || u == 0x7F)
      c = '?';
  }
  return line;
}

// Any fixed key; every creation of the program's tables takes it.
constexpr const char* kCreateLockKey = "7152023428";

}  // namespace

std::string ServerOfAddress(const std::string& address) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
  if (!options) {
    PQfreemem(error);
    return "the database server of an address that libpq cannot read";
  }
  std::string host, port, database;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    const std::string keyword = o->keyword, value = o->val ? o->val : "";
    if (keyword == "host" || (keyword == "hostaddr" && host.empty())) host = value;
    if (keyword == "port") port = value;
    if (keyword == "dbname") database = value;
  }
  PQconninfoFree(options);
  if (host.empty()) host = "the default socket";
  return "database " + (database.empty() ? std::string("(default)") : database) + " on " + host +
         (port.empty() ? "" : ":" + port);
}

PostgresConnection::~PostgresConnection() {
  if (connection_) PQfinish(connection_);
}

bool PostgresConnection::Connect(const std::string& address, std::string& problem) {
  server_ = ServerOfAddress(address);
  // The address's own settings come after these defaults and win over them.
  const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* values[] = {"10", "veldraskonit-batch", address.c_str(), nullptr};
  connection_ = PQconnectdbParams(keywords, values, 1);
  if (connection_ && PQstatus(connection_) == CONNECTION_OK) {
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
    return true;
  }
  problem = "the database server cannot be reached: " + server_ + " (" +
            OneLine(connection_ ? PQerrorMessage(connection_) : "out of memory") + ")";
  return false;
}

bool PostgresConnection::Run(const std::string& sql, const std::vector<SqlValue>& parameters, std::string& problem,
                             std::vector<SqlRow>* rows) {
  std::vector<const char*> values;
  for (const SqlValue& p : parameters) values.push_back(p ? p->c_str() : nullptr);
  PGresult* result = PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0);
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  if (!ok) {
    problem = server_ + ": " + OneLine(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
  } else if (rows) {
    rows->clear();
    for (int r = 0; r < PQntuples(result); ++r) {
      SqlRow row;
      for (int c = 0; c < PQnfields(result); ++c)
        row.push_back(PQgetisnull(result, r, c) ? SqlValue() : SqlValue(PQgetvalue(result, r, c)));
      rows->push_back(std::move(row));
    }
  }
  PQclear(result);
  return ok;
}

bool PostgresConnection::CreateTablesOnce(std::initializer_list<const char*> statements, std::string& problem) {
  return InTransaction(problem, [&] {
    if (!Run(std::string("SELECT pg_advisory_xact_lock(") + kCreateLockKey + ")", {}, problem)) return false;
    for (const char* sql : statements)
      if (!Run(sql, {}, problem)) return false;
    return true;
  });
}

}  // namespace vk::production
