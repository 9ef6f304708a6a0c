#pragma once
// Check boxes: value bit i = item i checked; pressing toggles the bit.
#include "tv/cluster.h"

namespace vk::tv {

class CheckBoxes : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  bool Mark(int item) const override { return item < 16 && (value_ >> item) & 1; }
  void Press(int item) override {
    if (item >= 16) return;
    value_ = static_cast<std::uint16_t>(value_ ^ (1u << item));
    DrawView();
  }
  const char* Icon() const override { return " [ ] "; }
  std::uint8_t Marker() const override { return 'X'; }
};

}  // namespace vk::tv
