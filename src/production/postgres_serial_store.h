#pragma once
// Serial sequences as rows of the table veldraskonit_serial on a PostgreSQL
// server, shared by every station of a line:
//
//   name        text PRIMARY KEY   the sequence (--serial-name)
//   next_number bigint NOT NULL    the next number to hand out
//   updated     timestamptz        when a take last moved it
//
// A take is one transaction: the row is created at the first number if it is
// missing, then one UPDATE ... RETURNING moves it on by the numbers taken and
// returns where it stood. The row lock of the update orders concurrent takes;
// the commit is on the server's disk before the numbers are used (the take
// asks for a synchronous commit whatever the server's default).
#include <memory>
#include <string>

#include "production/postgres_connection.h"
#include "production/serial_store.h"

namespace vk::production {

class PostgresSerialStore final : public SerialStore {
 public:
  // Connects and creates the table when it is missing; nullptr with a message.
  static std::unique_ptr<PostgresSerialStore> Open(const std::string& address, std::string& problem);
  SerialTake Take(const SerialRequest& request) override;
  std::string Where() const override { return connection_.Server(); }

 private:
  PostgresConnection connection_;
};

}  // namespace vk::production
