#pragma once
// The report's charts as inline SVG: no script, no font or image to fetch, and
// each bar a <rect class="bar"> with its figure in data-value, so that the
// page reads the same printed, with scripts off, and to a test.
#include <cstdint>
#include <string>
#include <vector>

namespace vk::batch {

struct Bar {
  std::string label;    // UTF-8, escaped here
  double value = 0;     // the bar's length, of scale
  std::string caption;  // the figure shown beside the bar
};

// One bar a row, its length value / scale of the chart's width.
std::string HorizontalBarChart(const std::string& title, const std::vector<Bar>& bars, double scale);
// One column a bar, left to right in the order given; the first and last
// labels are written under the axis.
std::string ColumnChart(const std::string& title, const std::vector<Bar>& columns);

}  // namespace vk::batch
