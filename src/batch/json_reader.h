#pragma once
// Reading one JSON text (a job-log line) into a tree of values. The reader is
// strict, as a record that is cut off or mangled must be told apart from a
// whole one: anything after the value but white space, a control character in
// a string, a lone surrogate, or nesting deeper than a record ever has, makes
// the text unreadable rather than half read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk::batch {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return kind_; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  bool boolean() const { return bool_; }
  double number() const { return number_; }
  // A number that is a whole one and fits; nothing for any other value.
  std::optional<std::int64_t> Integer() const;
  const std::string& text() const { return text_; }
  const std::vector<JsonValue>& items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }

  // An object's member (the last one of that key); nullptr when absent or not an object.
  const JsonValue* Find(std::string_view key) const;
  // A member's text, or fallback when it is absent or not a string.
  std::string TextOf(std::string_view key, const std::string& fallback = "") const;

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};

struct JsonReading {
  std::optional<JsonValue> value;
  std::string error;  // where and why, when there is no value
};

JsonReading ParseJson(std::string_view text);

}  // namespace vk::batch
