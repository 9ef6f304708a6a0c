#include "production/job_record_table.h"

namespace vk::production {

namespace {

constexpr const char* kCreateJobTable =
    "CREATE TABLE IF NOT EXISTS veldraskonit_job ("
    " id bigserial PRIMARY KEY,"
    " time timestamptz NOT NULL,"
    " host text NOT NULL,"
    " command text NOT NULL,"
    " type text NOT NULL,"
    " adapter text NOT NULL,"
    " lot text,"
    " operator text,"
    " result text NOT NULL,"
    " exit_code integer NOT NULL,"
    " file_path text,"
    " file_sha256 text,"
    " contents_sha256 text,"
    " duration_seconds double precision,"
    " serial_name text,"
    " record jsonb NOT NULL)";

constexpr const char* kCreateChipTable =
    "CREATE TABLE IF NOT EXISTS veldraskonit_chip ("
    " job_id bigint NOT NULL REFERENCES veldraskonit_job (id) ON DELETE CASCADE,"
    " socket integer NOT NULL,"
    " serial bigint,"
    " passed boolean NOT NULL,"
    " message text NOT NULL,"
    " detail text NOT NULL,"
    " contents_sha256 text,"
    " PRIMARY KEY (job_id, socket))";

constexpr const char* kInsertJob =
    "INSERT INTO veldraskonit_job (time, host, command, type, adapter, lot, operator, result, exit_code,"
    " file_path, file_sha256, contents_sha256, duration_seconds, serial_name, record)"
    " SELECT (r->>'time')::timestamptz, r->>'host', r->>'command', r->>'type', r->>'adapter', r->>'lot',"
    " r->>'operator', r->>'result', (r->>'exitCode')::integer, r->'file'->>'path', r->'file'->>'sha256',"
    " r->>'contentsSha256', (r->>'durationSeconds')::double precision, r->'serial'->>'name', r"
    " FROM (SELECT $1::jsonb AS r) AS given RETURNING id";

constexpr const char* kInsertChips =
    "INSERT INTO veldraskonit_chip (job_id, socket, serial, passed, message, detail, contents_sha256)"
    " SELECT $1::bigint, (s->>'socket')::integer, (s->>'serial')::bigint, (s->>'passed')::boolean,"
    " s->>'message', s->>'detail', s->>'contentsSha256'"
    " FROM jsonb_array_elements(coalesce($2::jsonb->'socketResults', '[]'::jsonb)) AS s";

}  // namespace

std::unique_ptr<JobRecordTable> JobRecordTable::Open(const std::string& address, std::string& problem) {
  auto table = std::unique_ptr<JobRecordTable>(new JobRecordTable);
  if (!table->connection_.Connect(address, problem)) return nullptr;
  if (!table->connection_.CreateTablesOnce({kCreateJobTable, kCreateChipTable}, problem)) return nullptr;
  return table;
}

bool JobRecordTable::Append(const std::string& recordJson, std::string& problem) {
  return connection_.InTransaction(problem, [&] {
    std::vector<SqlRow> rows;
    if (!connection_.Run(kInsertJob, {recordJson}, problem, &rows)) return false;
    if (rows.size() != 1 || !rows[0][0]) {
      problem = connection_.Server() + ": the job's row was not inserted";
      return false;
    }
    return connection_.Run(kInsertChips, {*rows[0][0], recordJson}, problem);
  });
}

}  // namespace vk::production
