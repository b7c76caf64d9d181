/*
 * Tiles the passing cells using one mask of cells already taken: each free cell becomes the corner
 * of a rectangle, which grows right, then down, and is marked before the scan moves on, so no two
 * rectangles overlap.
 */
#include "tools/blockout/CellMerge.h"

namespace blockout {

std::vector<CellRect> MergeCells(int width, int height, const std::function<bool(int column, int row)>& include) {
  std::vector<bool> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
  auto index = [width](int c, int r) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
  };
  auto free = [&](int c, int r) { return !covered[index(c, r)] && include(c, r); };
  std::vector<CellRect> rects;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      if (!free(c, r)) continue;
      CellRect rect{c, r, 1, 1};
      while (rect.column + rect.width < width && free(rect.column + rect.width, r)) ++rect.width;
      // A single cell may still be the top of a vertical run: grow down.
      for (;;) {
        const int next = rect.row + rect.height;
        if (next >= height) break;
        bool whole = true;
        // The row below must be free along the whole width, so with the rows "##" and "#." the
        // first rectangle stays 2 x 1 and the lower cell gets one of its own.
        for (int x = rect.column; x < rect.column + rect.width && whole; ++x) whole = free(x, next);
        if (!whole) break;
        ++rect.height;
      }
      for (int y = rect.row; y < rect.row + rect.height; ++y)
        for (int x = rect.column; x < rect.column + rect.width; ++x) covered[index(x, y)] = true;
      rects.push_back(rect);
    }
  }
  return rects;
}

}  // namespace blockout
