/*
 * Paints the chart in one pass over the canvas. The scale is settled first, since the grid, the
 * bars and the value labels share one mapping from value to pixel row. Grid and legend come before
 * the bars, so bars cover the grid lines, and a chart with no groups or no series still gets its
 * axes before the drawing stops.
 */
#include "tools/reportcharts/GroupedBars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tools/reportcharts/ChartCanvas.h"

namespace reportcharts {

namespace {

constexpr std::array<Colour, 6> kPalette = {
    {{66, 114, 196}, {237, 125, 49}, {112, 173, 71}, {255, 192, 0}, {91, 155, 213}, {165, 105, 189}}};
constexpr Colour kInk{40, 40, 40};
constexpr Colour kGrid{225, 225, 225};

// A round top for the axis: 1, 2 or 5 times a power of ten at or above `value`.
double NiceTop(double value) {
  // Keeps log10 away from zero and negatives; a chart of zeros gets an axis up to 1.
  if (value <= 0.0) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  // For 37 the power is 10, and 50 is the first step that reaches it.
  for (const double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= value) return step * power;
  return 10.0 * power;
}

}  // namespace

void GroupedBars::Draw(ChartCanvas& canvas) const {
  const int width = canvas.Width(), height = canvas.Height();
  const int left = 80, right = width - 20, top = 70, bottom = height - 60;
  canvas.Text(title, width / 2, 36, 22, kInk, 1);

  double most = yMax;
  if (most <= 0.0)
    for (const auto& row : values)
      for (const double v : row) most = std::max(most, v);
  // The extra tenth leaves headroom: a largest value of 18 gives 19.8 and a top of 20, while 19
  // gives 20.9 and a top of 50.
  const double axisTop = yMax > 0.0 ? yMax : NiceTop(most * 1.1);
  const auto yOf = [&](double v) {
    // Rows count downwards, so height is taken off `bottom`. A value above the axis fills the
    // plot, though its label still prints the real figure.
    return bottom - static_cast<int>(std::lround((bottom - top) * std::clamp(v / axisTop, 0.0, 1.0)));
  };
  for (int i = 0; i <= 5; ++i) {
    const double v = axisTop * i / 5.0;
    canvas.HorizontalLine(left, right, yOf(v), i == 0 ? kInk : kGrid);
    canvas.Text(fmt::format("{:g}", v), left - 8, yOf(v) + 5, 14, kInk, 2);
  }
  canvas.VerticalLine(left, top, bottom, kInk);
  canvas.Text(yLabel, 12, top - 16, 14, kInk);

  // The legend, right-aligned above the plot.
  int legendX = right;
  // Runs backwards because the legend grows leftwards from the right edge; it then reads in series
  // order.
  for (std::size_t s = series.size(); s-- > 0;) {
    const int w = canvas.TextWidth(series[s], 14);
    legendX -= w;
    canvas.Text(series[s], legendX, top - 12, 14, kInk);
    legendX -= 18;
    canvas.Fill(legendX, top - 24, legendX + 12, top - 12, kPalette[s % kPalette.size()]);
    legendX -= 16;
  }

  // Must precede the divisions by both counts below.
  if (groups.empty() || series.empty()) {
    canvas.Text("no data", (left + right) / 2, (top + bottom) / 2, 18, kInk, 1);
    return;
  }
  const double groupWidth = static_cast<double>(right - left) / static_cast<double>(groups.size());
  // Bars share the middle 80% of a group, with 10% free on either side.
  const double barWidth = groupWidth * 0.8 / static_cast<double>(series.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const double x0 = left + g * groupWidth + groupWidth * 0.1;
    for (std::size_t s = 0; s < series.size(); ++s) {
      // A short or missing row counts as 0.
      const double v = g < values.size() && s < values[g].size() ? values[g][s] : 0.0;
      const int bx0 = static_cast<int>(x0 + s * barWidth) + 1;
      const int bx1 = static_cast<int>(x0 + (s + 1) * barWidth) - 1;
      canvas.Fill(bx0, yOf(v), bx1, bottom - 1, kPalette[s % kPalette.size()]);
      canvas.Text(fmt::format("{:.{}f}", v, decimals), (bx0 + bx1) / 2, yOf(v) - 4, 12, kInk, 1);
    }
    canvas.Text(groups[g], static_cast<int>(left + (g + 0.5) * groupWidth), bottom + 24, 15, kInk, 1);
  }
}

}  // namespace reportcharts
