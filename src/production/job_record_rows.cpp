#include "production/job_record_rows.h"

#include <cstdlib>
#include <vector>

#include "production/postgres_connection.h"

namespace vk::production {

namespace {

constexpr const char* kDeclare =
    "DECLARE job_rows NO SCROLL CURSOR FOR SELECT id, record::text FROM veldraskonit_job"
    " WHERE ($1::text IS NULL OR lot = $1) AND ($2::timestamptz IS NULL OR time >= $2::timestamptz)"
    " AND ($3::timestamptz IS NULL OR time < $3::timestamptz) ORDER BY id";
constexpr const char* kFetch = "FETCH FORWARD 5000 FROM job_rows";

}  // namespace

bool ReadJobRecordRows(const std::string& address, const JobRowFilter& filter,
                       const std::function<void(std::int64_t id, const std::string& record)>& row,
                       std::string& problem) {
  PostgresConnection db;
  if (!db.Connect(address, problem)) return false;
  std::vector<SqlRow> exists;
  if (!db.Run("SELECT to_regclass('veldraskonit_job') IS NOT NULL", {}, problem, &exists)) return false;
  if (exists.empty() || !exists[0][0] || *exists[0][0] != "t") {
    problem = db.Server() + ": there is no job table (veldraskonit_job) on the server";
    return false;
  }
  return db.InTransaction(problem, [&] {
    if (!db.Run(kDeclare, {filter.lot, filter.since, filter.until}, problem)) return false;
    for (;;) {
      std::vector<SqlRow> rows;
      if (!db.Run(kFetch, {}, problem, &rows)) return false;
      if (rows.empty()) return true;
      for (const SqlRow& r : rows)
        if (r.size() == 2 && r[0] && r[1]) row(std::strtoll(r[0]->c_str(), nullptr, 10), *r[1]);
    }
  });
}

}  // namespace vk::production
