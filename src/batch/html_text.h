#pragma once
// Text from a job log on an HTML page: markup characters as entities, control
// characters shown as \xNN, bytes that are not UTF-8 as U+FFFD, so that no
// record can add markup to the page or break its encoding.
#include <string>
#include <string_view>

namespace vk::batch {

std::string HtmlText(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8 replaced by
// U+FFFD (a record's file name in another encoding, a torn character).
std::string ValidUtf8(std::string_view text);

}  // namespace vk::batch
