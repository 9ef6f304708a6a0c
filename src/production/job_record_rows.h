#pragma once
// The job records of a line's server read back, oldest first, in batches
// through a cursor: a year of rows is read without holding it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vk::production {

struct JobRowFilter {
  std::optional<std::string> lot;
  std::optional<std::string> since;  // UTC times as the records write them; since inclusive, until exclusive
  std::optional<std::string> until;
};

// Calls row(id, record) for each row of veldraskonit_job the filter selects,
// in the order of id. False with a message naming the server when it cannot
// be reached or has no job table.
bool ReadJobRecordRows(const std::string& address, const JobRowFilter& filter,
                       const std::function<void(std::int64_t id, const std::string& record)>& row,
                       std::string& problem);

}  // namespace vk::production
