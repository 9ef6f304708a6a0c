#include "production/postgres_serial_store.h"

#include <cstdint>

namespace vk::production {

namespace {

constexpr const char* kCreateSerialTable =
    "CREATE TABLE IF NOT EXISTS veldraskonit_serial ("
    " name text PRIMARY KEY,"
    " next_number bigint NOT NULL CHECK (next_number >= 0),"
    " updated timestamptz NOT NULL DEFAULT now())";

}  // namespace

std::unique_ptr<PostgresSerialStore> PostgresSerialStore::Open(const std::string& address, std::string& problem) {
  auto store = std::unique_ptr<PostgresSerialStore>(new PostgresSerialStore);
  if (!store->connection_.Connect(address, problem)) return nullptr;
  if (!store->connection_.CreateTablesOnce({kCreateSerialTable}, problem)) return nullptr;
  return store;
}

SerialTake PostgresSerialStore::Take(const SerialRequest& request) {
  SerialTake take;
  // What the update adds: step times count, checked against the format's
  // limit below before the transaction commits.
  const NextNumbers probe = NumbersFrom(0, {request.name, 0, request.step, request.count, UINT64_MAX});
  if (!probe.fits) {
    take.outcome = TakeOutcome::TooLarge;
    take.problem = "--serial-step " + std::to_string(request.step) + " for " + std::to_string(request.count) +
                   " chips passes the sequences' largest number";
    return take;
  }
  const std::string advance = std::to_string(probe.next);
  std::uint64_t from = 0;
  NextNumbers numbers;
  const bool committed = connection_.InTransaction(take.problem, [&] {
    std::vector<SqlRow> rows;
    // The commit must be on the server's disk before a chip gets a number,
    // whatever the server's default.
    if (!connection_.Run("SET LOCAL synchronous_commit TO on", {}, take.problem)) return false;
    if (!connection_.Run("INSERT INTO veldraskonit_serial (name, next_number) VALUES ($1, $2)"
                         " ON CONFLICT (name) DO NOTHING",
                         {request.name, std::to_string(request.start)}, take.problem))
      return false;
    if (!connection_.Run("UPDATE veldraskonit_serial SET next_number = next_number + $2::bigint, updated = now()"
                         " WHERE name = $1 RETURNING next_number - $2::bigint",
                         {request.name, advance}, take.problem, &rows))
      return false;
    if (rows.size() != 1 || !rows[0][0]) {
      take.problem = connection_.Server() + ": the sequence's row was not updated";
      return false;
    }
    from = std::stoull(*rows[0][0]);
    numbers = NumbersFrom(from, request);
    if (!numbers.fits) {
      take.outcome = TakeOutcome::TooLarge;
      take.problem = TooLargeText(from, request);
      return false;
    }
    return true;
  });
  if (!committed) {
    // A failed commit may still have moved the sequence on: its numbers are
    // lost then, never used twice.
    if (take.outcome != TakeOutcome::TooLarge) take.outcome = TakeOutcome::Failed;
    return take;
  }
  take.outcome = TakeOutcome::Taken;
  take.numbers = numbers.numbers;
  return take;
}

}  // namespace vk::production
