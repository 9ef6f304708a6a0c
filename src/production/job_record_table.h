#pragma once
// The job records of a line on a PostgreSQL server: each job's JSON record
// (the line --log FILE appends) becomes a row of veldraskonit_job, and each
// chip of it a row of veldraskonit_chip, in one transaction. The columns are
// taken from the record's fields by the server, so the tables hold exactly
// what the JSON line holds; the whole record stays in the column record.
//
//   veldraskonit_job:  id bigserial PRIMARY KEY, time timestamptz, host,
//     command, type, adapter, lot, operator, result text, exit_code integer,
//     file_path, file_sha256, contents_sha256 text, duration_seconds double
//     precision, serial_name text, record jsonb
//   veldraskonit_chip: job_id bigint REFERENCES veldraskonit_job(id), socket
//     integer, serial bigint, passed boolean, message, detail,
//     contents_sha256 text; PRIMARY KEY (job_id, socket)
#include <memory>
#include <string>

#include "production/postgres_connection.h"

namespace vk::production {

class JobRecordTable {
 public:
  // Connects and creates the tables when they are missing; nullptr with a
  // message naming the server.
  static std::unique_ptr<JobRecordTable> Open(const std::string& address, std::string& problem);
  // Inserts one record (a JSON object); false with a message.
  bool Append(const std::string& recordJson, std::string& problem);
  const std::string& Server() const { return connection_.Server(); }

 private:
  PostgresConnection connection_;
};

}  // namespace vk::production
