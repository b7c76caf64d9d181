#pragma once
// Merges the cells of a grid that pass a test into few axis-aligned rectangles, so a run of wall
// cells becomes one long box instead of one box per cell.
#include <functional>
#include <vector>

namespace blockout {

struct CellRect {
  int column = 0;  // left cell
  int row = 0;     // top cell
  int width = 1;   // cells along +column [>= 1]
  int height = 1;  // cells along +row [>= 1]

  bool operator==(const CellRect&) const = default;
};

// Covers exactly the cells of the width x height grid for which `include(column, row)` holds,
// each by one rectangle. Greedy and deterministic: cells are taken in reading order (rows top to
// bottom, columns left to right); from the first uncovered one a rectangle grows right as far as
// it can, then down while the whole next row segment qualifies. A straight run of cells is
// always one rectangle; an L shape becomes two.
std::vector<CellRect> MergeCells(int width, int height, const std::function<bool(int column, int row)>& include);

}  // namespace blockout
