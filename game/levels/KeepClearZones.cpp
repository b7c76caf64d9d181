/*
 * Finds the groups of touching keep-clear cells with a flood fill and turns each sound group into
 * a zone with an exit axis. The scan goes row by row, and the seen grid makes sure that a group is
 * handled once, from the first of its cells reached. A group that fails the rectangle test or the
 * exit test becomes a problem instead of a zone.
 */
#include "game/levels/KeepClearZones.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace blockout {
namespace {

// Every cell of the strip one past the rectangle's end, across its whole side, is open floor
// that is not itself keep-clear (a zone leads out of itself, not into another).
bool EndOpen(const Layout& layout, int firstColumn, int firstRow, int stepColumn, int stepRow, int count) {
  for (int i = 0; i < count; ++i) {
    // Layout::At gives void outside the grid, so a zone that touches the border counts as closed
    // on that side.
    const char ch = layout.At(firstColumn + i * stepColumn, firstRow + i * stepRow);
    if (!cell::IsOpen(ch) || ch == cell::kKeepClear) return false;
  }
  return true;
}

}  // namespace

KeepClearZones FindKeepClearZones(const Layout& layout) {
  KeepClearZones found;
  std::vector<char> seen(static_cast<std::size_t>(layout.width * layout.height), 0);
  auto index = [&](int c, int r) { return static_cast<std::size_t>(r * layout.width + c); };
  for (int r = 0; r < layout.height; ++r) {
    for (int c = 0; c < layout.width; ++c) {
      if (layout.At(c, r) != cell::kKeepClear || seen[index(c, r)]) continue;
      // Flood the group, keeping its bounding rectangle and its size.
      int left = c, right = c, top = r, bottom = r, cells = 0;
      std::vector<std::pair<int, int>> open{{c, r}};
      seen[index(c, r)] = 1;
      while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        ++cells;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : kSteps) {
          const int nx = x + step[0];
          const int ny = y + step[1];
          // The cell test has to come first: outside the grid it already fails, so seen is not
          // indexed out of range.
          if (layout.At(nx, ny) != cell::kKeepClear || seen[index(nx, ny)]) continue;
          // Marked when pushed, not when popped, so a cell with two flooded neighbours is counted
          // once and the area test below holds.
          seen[index(nx, ny)] = 1;
          open.emplace_back(nx, ny);
        }
      }
      KeepClearZone zone{left, top, right - left + 1, bottom - top + 1, false};
      // Three cells in an L have a 2 x 2 bounding rectangle, and 3 is not 4.
      if (cells != zone.width * zone.height) {
        found.problems.push_back({left, top,
                                  fmt::format("the keep-clear cells ('{}') here are not a filled rectangle; make "
                                              "each zone one rectangle",
                                              cell::kKeepClear)});
        continue;
      }
      const bool zOut =
          EndOpen(layout, left, top - 1, 1, 0, zone.width) && EndOpen(layout, left, bottom + 1, 1, 0, zone.width);
      const bool xOut =
          EndOpen(layout, left - 1, top, 0, 1, zone.height) && EndOpen(layout, right + 1, top, 0, 1, zone.height);
      if (!zOut && !xOut) {
        found.problems.push_back(
            {left, top,
             fmt::format("the {} x {} keep-clear zone has no way out: the cells past both ends of one of its sides "
                         "must be open floor",
                         zone.width, zone.height)});
        continue;
      }
      // With both axes open, a 3 x 2 zone leaves along x and a 2 x 2 zone along z.
      zone.alongX = xOut && (!zOut || zone.width > zone.height);
      found.zones.push_back(zone);
    }
  }
  return found;
}

}  // namespace blockout
