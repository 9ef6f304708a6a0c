#pragma once
// The one-line status of the GAL operation dialog. A text that starts with
// "$" is drawn without it and blinking.
#include <string>

#include "tv/view.h"

namespace vk {

class GalStatusView : public tv::View {
 public:
  static constexpr std::size_t kMaxText = 40;

  explicit GalStatusView(const tv::Rect& bounds);

  // Cut to 40 characters; shown at the next draw.
  void SetText(const std::string& text);
  const std::string& Text() const { return text_; }

  void Draw() override;

 private:
  std::string text_;
};

}  // namespace vk
