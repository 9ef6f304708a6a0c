#include "batch/yield_charts.h"

#include <algorithm>
#include <cstdio>

#include "batch/html_text.h"

namespace vk::batch {

namespace {

constexpr int kWidth = 640;
constexpr int kLabelWidth = 200;
constexpr int kCaptionWidth = 110;
constexpr int kRow = 20;

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Open(const std::string& title, int height) {
  const std::string t = HtmlText(title);
  return "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" viewBox=\"0 0 " +
         std::to_string(kWidth) + " " + std::to_string(height) + "\" width=\"" + std::to_string(kWidth) +
         "\" height=\"" + std::to_string(height) + "\" aria-label=\"" + t + "\"><title>" + t + "</title>";
}

}  // namespace

std::string HorizontalBarChart(const std::string& title, const std::vector<Bar>& bars, double scale) {
  const int height = static_cast<int>(bars.size()) * kRow + 4;
  std::string svg = Open(title, height);
  const double room = kWidth - kLabelWidth - kCaptionWidth;
  int y = 2;
  for (const Bar& b : bars) {
    const double length = scale > 0 ? std::clamp(b.value / scale, 0.0, 1.0) * room : 0;
    svg += "<text x=\"" + std::to_string(kLabelWidth - 6) + "\" y=\"" + std::to_string(y + 14) +
           "\" text-anchor=\"end\">" + HtmlText(b.label) + "</text>";
    svg += "<rect class=\"bar\" x=\"" + std::to_string(kLabelWidth) + "\" y=\"" + std::to_string(y + 3) +
           "\" width=\"" + Number(length) + "\" height=\"" + std::to_string(kRow - 6) + "\" data-value=\"" +
           Number(b.value) + "\"><title>" + HtmlText(b.label + ": " + b.caption) + "</title></rect>";
    svg += "<text x=\"" + Number(kLabelWidth + length + 6) + "\" y=\"" + std::to_string(y + 14) + "\">" +
           HtmlText(b.caption) + "</text>";
    y += kRow;
  }
  return svg + "</svg>";
}

std::string ColumnChart(const std::string& title, const std::vector<Bar>& columns) {
  constexpr int kPlot = 140, kTop = 16, kBottom = 36;
  std::string svg = Open(title, kTop + kPlot + kBottom);
  double highest = 0;
  for (const Bar& c : columns) highest = std::max(highest, c.value);
  const double step = columns.empty() ? 0 : static_cast<double>(kWidth - 20) / static_cast<double>(columns.size());
  const double width = std::max(step * 0.8, 0.5);
  svg += "<line class=\"axis\" x1=\"10\" y1=\"" + std::to_string(kTop + kPlot) + "\" x2=\"" +
         std::to_string(kWidth - 10) + "\" y2=\"" + std::to_string(kTop + kPlot) + "\"/>";
  svg += "<text x=\"10\" y=\"12\">highest: " + std::to_string(static_cast<long long>(highest)) + "</text>";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Bar& c = columns[i];
    const double h = highest > 0 ? c.value / highest * kPlot : 0;
    svg += "<rect class=\"bar\" x=\"" + Number(10 + static_cast<double>(i) * step) + "\" y=\"" +
           Number(kTop + kPlot - h) + "\" width=\"" + Number(width) + "\" height=\"" + Number(h) +
           "\" data-value=\"" + Number(c.value) + "\"><title>" + HtmlText(c.label + ": " + c.caption) +
           "</title></rect>";
  }
  if (!columns.empty()) {
    const std::string y = std::to_string(kTop + kPlot + 16);
    svg += "<text x=\"10\" y=\"" + y + "\">" + HtmlText(columns.front().label) + "</text>";
    if (columns.size() > 1)
      svg += "<text x=\"" + std::to_string(kWidth - 10) + "\" y=\"" + y + "\" text-anchor=\"end\">" +
             HtmlText(columns.back().label) + "</text>";
  }
  return svg + "</svg>";
}

}  // namespace vk::batch
