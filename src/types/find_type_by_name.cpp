/*
 * Searches the list by name from position 1 upwards, so the first of several equal names wins; 0
 * means no match. Only a to z are folded; other characters must match exactly.
 */
#include <algorithm>

#include "types/type_list.h"
#include "types/type_select.h"

namespace vk {

namespace {

std::string UpperAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return text;
}

}  // namespace

bool SameTypeName(const std::string& a, const std::string& b) { return UpperAscii(a) == UpperAscii(b); }

int FindTypeByName(const std::string& text) {
  for (int p = 1; p <= typeList.count; ++p) {
    if (SameTypeName(typeList.at(p).name(), text)) return p;
  }
  return 0;
}

}  // namespace vk
