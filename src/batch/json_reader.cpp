#include "batch/json_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vk::batch {

namespace {

// A job record nests three deep; anything far deeper is not one, and the bound
// keeps the recursion from running off the stack on a hostile line.
constexpr int kDeepest = 32;

}  // namespace

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  JsonReading Run() {
    JsonReading reading;
    JsonValue value;
    if (!Value(value, 0)) {
      reading.error = error_;
      return reading;
    }
    SkipSpace();
    if (pos_ != text_.size()) {
      reading.error = At("text after the value");
      return reading;
    }
    reading.value = std::move(value);
    return reading;
  }

 private:
  std::string At(const std::string& what) const { return what + " at byte " + std::to_string(pos_ + 1); }
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = At(what);
    return false;
  }

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return Fail("an unknown word");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    if (depth > kDeepest) return Fail("nesting too deep");
    SkipSpace();
    if (pos_ >= text_.size()) return Fail("the end of the text where a value belongs");
    const char c = text_[pos_];
    switch (c) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': out.kind_ = JsonValue::Kind::String; return String(out.text_);
      case 't': out.kind_ = JsonValue::Kind::Bool; out.bool_ = true; return Literal("true");
      case 'f': out.kind_ = JsonValue::Kind::Bool; out.bool_ = false; return Literal("false");
      case 'n': out.kind_ = JsonValue::Kind::Null; return Literal("null");
      default: return Number(out);
    }
  }

  bool Object(JsonValue& out, int depth) {
    out.kind_ = JsonValue::Kind::Object;
    ++pos_;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("a member without a quoted name");
      std::pair<std::string, JsonValue> member;
      if (!String(member.first)) return false;
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("a member name without ':'");
      ++pos_;
      if (!Value(member.second, depth + 1)) return false;
      out.members_.push_back(std::move(member));
      SkipSpace();
      if (pos_ >= text_.size()) return Fail("an object that is not closed");
      if (text_[pos_] == '}') {
        ++pos_;
        return true;
      }
      if (text_[pos_] != ',') return Fail("a member not followed by ',' or '}'");
      ++pos_;
    }
  }

  bool Array(JsonValue& out, int depth) {
    out.kind_ = JsonValue::Kind::Array;
    ++pos_;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      out.items_.push_back(std::move(item));
      SkipSpace();
      if (pos_ >= text_.size()) return Fail("an array that is not closed");
      if (text_[pos_] == ']') {
        ++pos_;
        return true;
      }
      if (text_[pos_] != ',') return Fail("an item not followed by ',' or ']'");
      ++pos_;
    }
  }

  bool Hex4(unsigned& value) {
    if (pos_ + 4 > text_.size()) return Fail("a cut \\u escape");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      value <<= 4;
      if (h >= '0' && h <= '9') value |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') value |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') value |= static_cast<unsigned>(h - 'A' + 10);
      else return Fail("a \\u escape that is not hexadecimal");
    }
    return true;
  }

  static void PutUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool String(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\' &&
             static_cast<unsigned char>(text_[pos_]) >= 0x20)
        ++pos_;
      out.append(text_.data() + start, pos_ - start);
      if (pos_ >= text_.size()) return Fail("a string that is not closed");
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c != '\\') return Fail("a control character in a string");
      if (pos_ >= text_.size()) return Fail("a string that is not closed");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (text_.substr(pos_, 2) != "\\u") return Fail("a lone high surrogate");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          PutUtf8(out, cp);
          break;
        }
        default: return Fail("an unknown escape in a string");
      }
    }
  }

  bool Number(JsonValue& out) {
    const std::size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    const std::size_t whole = pos_;
    if (digits() == 0) return Fail("an unexpected character");
    if (text_[whole] == '0' && pos_ - whole > 1) return Fail("a number with a leading zero");
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return Fail("a number without digits after '.'");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (digits() == 0) return Fail("a number without digits in its exponent");
    }
    out.kind_ = JsonValue::Kind::Number;
    out.text_.assign(text_.data() + start, pos_ - start);
    out.number_ = std::strtod(out.text_.c_str(), nullptr);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

std::optional<std::int64_t> JsonValue::Integer() const {
  if (kind_ != Kind::Number) return std::nullopt;
  // Whole numbers are read from their digits, so that serial numbers beyond
  // 2^53 keep every digit.
  if (text_.find_first_of(".eE") == std::string::npos) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text_.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (!std::isfinite(number_) || std::floor(number_) != number_ || std::fabs(number_) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(number_);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (auto it = members_.rbegin(); it != members_.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

std::string JsonValue::TextOf(std::string_view key, const std::string& fallback) const {
  const JsonValue* v = Find(key);
  return v && v->IsString() ? v->text_ : fallback;
}

JsonReading ParseJson(std::string_view text) { return JsonParser(text).Run(); }

}  // namespace vk::batch
