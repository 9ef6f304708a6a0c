/*
 * Breaks the text anew at each drawing, so a changed text or width leaves no stale layout behind.
 * Lines beyond the bottom row are dropped and spare rows are blanked.
 */
#include "tv/static_text.h"

#include <vector>

namespace vk::tv {

namespace {
constexpr std::uint8_t kStaticTextPalette[] = {6};
}  // namespace

StaticText::StaticText(const Rect& bounds, const std::string& text) : View(bounds), text_(text) {}

Palette StaticText::GetPalette() const { return Palette(kStaticTextPalette); }

void StaticText::SetText(const std::string& text) {
  text_ = text;
  DrawView();
}

std::vector<std::string> StaticText::BreakLines(const std::string& text, int width) {
  std::vector<std::string> lines;
  // With a width of 0 the hard cut below would never advance.
  if (width <= 0) return lines;
  bool centre = false;
  std::size_t p = 0, n = text.size();
  while (p < n) {
    if (text[p] == '\x03') {
      centre = true;
      ++p;
      continue;
    }
    // One paragraph up to "\n", broken at blanks.
    std::size_t end = text.find('\n', p);
    if (end == std::string::npos) end = n;
    std::string para = text.substr(p, end - p);
    std::size_t q = 0;
    do {
      std::string line;
      if (para.size() - q <= static_cast<std::size_t>(width)) {
        line = para.substr(q);
        q = para.size();
      } else {
        // The search starts one past the last column, so that words may fill the line exactly:
        // "one two three" at width 7 gives "one two" and "three". The blank at the cut is dropped.
        std::size_t cut = para.rfind(' ', q + width);
        if (cut == std::string::npos || cut < q) {
          line = para.substr(q, width);  // one word longer than the line: cut hard
          q += width;
        } else {
          line = para.substr(q, cut - q);
          q = cut + 1;
        }
      }
      if (centre) {
        // An odd blank falls to the right: 3 characters in width 10 get 3 blanks in front.
        int pad = (width - static_cast<int>(line.size())) / 2;
        if (pad > 0) line = std::string(pad, ' ') + line;
      }
      lines.push_back(line);
    } while (q < para.size());
    p = end + (end < n ? 1 : 0);
    // The loop ends before the empty line after a final "\n", so it is added here: "A\n" gives "A"
    // and "".
    if (end < n && p == n) lines.emplace_back();
  }
  return lines;
}

void StaticText::Draw() {
  std::uint8_t attr = GetColor(1);
  auto lines = BreakLines(text_, Size().x);
  DrawBuffer b(Size().x);
  for (int y = 0; y < Size().y; ++y) {
    b.MoveChar(0, ' ', attr, Size().x);
    if (y < static_cast<int>(lines.size())) b.MoveStr(0, lines[y], attr);
    WriteLine(0, y, Size().x, 1, b);
  }
}

}  // namespace vk::tv
