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

int FindTypeByName(const std::string& text) {
  std::string wanted = UpperAscii(text);
  for (int p = 1; p <= typeList.count; ++p) {
    if (UpperAscii(typeList.at(p).name()) == wanted) return p;
  }
  return 0;
}

}  // namespace vk
