#include "batch/json_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace vk::batch {

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char ch = utf8[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      // A file name is the file system's bytes: one that is no UTF-8 is
      // written out as \xNN, as on the terminal, so the text stays JSON.
      const std::size_t length = platform::Utf8CharacterLength(utf8, i);
      if (length == 0) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\\\x%02X", c);
        out += escaped;
      } else {
        out.append(utf8, i, length);
        i += length - 1;
      }
    } else if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& jsonValue) {
  // Keys are not compared, so adding one twice writes it twice.
  members_.push_back(JsonString(key) + ":" + jsonValue);
  return *this;
}

std::string JsonObject::Str() const {
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i) out += (i ? "," : "") + members_[i];
  return out + "}";
}

std::string JsonArray(const std::vector<std::string>& jsonValues) {
  std::string out = "[";
  for (std::size_t i = 0; i < jsonValues.size(); ++i) out += (i ? "," : "") + jsonValues[i];
  return out + "]";
}

}  // namespace vk::batch
