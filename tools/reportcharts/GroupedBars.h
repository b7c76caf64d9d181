#pragma once
// GroupedBars: a bar chart of groups (along the bottom) of one bar per series (coloured, with a
// legend), each bar labelled with its value, over a y axis from 0 with a few grid lines.
#include <string>
#include <vector>

namespace reportcharts {

class ChartCanvas;

struct GroupedBars {
  std::string title;
  std::string yLabel;
  std::vector<std::string> groups;
  std::vector<std::string> series;
  std::vector<std::vector<double>> values;  // values[group][series]
  double yMax = 0.0;                        // 0: the largest value, rounded up
  int decimals = 1;                         // of the bar labels

  // Draws the chart over the whole canvas.
  void Draw(ChartCanvas& canvas) const;
};

}  // namespace reportcharts
