#pragma once
// Just enough JSON for the batch program's one result object.
#include <cstdint>
#include <string>
#include <vector>

namespace vk::batch {

// A JSON string literal of UTF-8 text; a byte that belongs to no UTF-8
// character becomes the text \xNN.
std::string JsonString(const std::string& utf8);

// Members added in order; values are JSON texts already.
class JsonObject {
 public:
  JsonObject& Add(const std::string& key, const std::string& jsonValue);
  JsonObject& Text(const std::string& key, const std::string& utf8) { return Add(key, JsonString(utf8)); }
  JsonObject& Number(const std::string& key, std::int64_t value) { return Add(key, std::to_string(value)); }
  JsonObject& Bool(const std::string& key, bool value) { return Add(key, value ? "true" : "false"); }
  std::string Str() const;
  bool empty() const { return members_.empty(); }

 private:
  std::vector<std::string> members_;
};

std::string JsonArray(const std::vector<std::string>& jsonValues);

}  // namespace vk::batch
