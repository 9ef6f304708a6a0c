#pragma once
// Radio buttons: value = the index of the marked item; moving the focus marks.
#include "tv/cluster.h"

namespace vk::tv {

class RadioButtons : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  bool Mark(int item) const override { return item == value_; }
  void Press(int item) override {
    value_ = static_cast<std::uint16_t>(item);
    DrawView();
  }
  void MovedTo(int item) override { Press(item); }
  const char* Icon() const override { return " ( ) "; }
  std::uint8_t Marker() const override { return 0x07; }
};

}  // namespace vk::tv
