/*
 * Turns the room centres of a layout into rectangles that do not overlap. GrowRooms collects the
 * centre cells, floods the grid once from each through StepsFrom, and then widens each room strip
 * by strip over cells its own centre owns. Since a cell has one owner at most, the rooms stay
 * disjoint whatever order they are grown in.
 */
#include "tools/blockout/RoomVolumes.h"

#include <deque>
#include <limits>
#include <utility>

namespace blockout {
namespace {

// Doubles as the mark of a cell not yet visited; as the largest int it loses to every real step
// count in owner.
constexpr int kUnreached = std::numeric_limits<int>::max();

bool Passable(const Layout& layout, int column, int row) {
  const char ch = layout.At(column, row);
  return ch != cell::kVoid && ch != cell::kWall;
}

// Steps from (column, row) to every cell, kUnreached where no path leads.
std::vector<int> StepsFrom(const Layout& layout, int column, int row) {
  std::vector<int> steps(static_cast<std::size_t>(layout.width * layout.height), kUnreached);
  auto at = [&](int c, int r) -> int& { return steps[static_cast<std::size_t>(r * layout.width + c)]; };
  std::deque<std::pair<int, int>> open{{column, row}};
  at(column, row) = 0;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // First in, first out: cells leave the queue in order of distance, so the first count written to
  // a cell is already its smallest and no cell is entered twice.
  while (!open.empty()) {
    const auto [c, r] = open.front();
    open.pop_front();
    for (const auto& step : kSteps) {
      const int nc = c + step[0];
      const int nr = r + step[1];
      // Passable is asked first, so an index is formed only for a cell the layout reports as
      // passable.
      if (!Passable(layout, nc, nr) || at(nc, nr) != kUnreached) continue;
      at(nc, nr) = at(c, r) + 1;
      open.emplace_back(nc, nr);
    }
  }
  return steps;
}

}  // namespace

std::vector<CellRect> GrowRooms(const Layout& layout) {
  std::vector<std::pair<int, int>> centres;
  for (int r = 0; r < layout.height; ++r)
    for (int c = 0; c < layout.width; ++c)
      if (layout.At(c, r) == cell::kRoomCentre) centres.emplace_back(c, r);
  std::vector<std::vector<int>> steps;
  for (const auto& [c, r] : centres) steps.push_back(StepsFrom(layout, c, r));
  // The centre that owns a cell: fewest steps, the first on a tie; none when unreachable.
  auto owner = [&](int c, int r) {
    const std::size_t cellIndex = static_cast<std::size_t>(r * layout.width + c);
    // centres.size() equals no room's index, so strip refuses a cell that no centre reaches.
    std::size_t best = centres.size();
    int bestSteps = kUnreached;
    for (std::size_t i = 0; i < centres.size(); ++i)
      if (steps[i][cellIndex] < bestSteps) {
        bestSteps = steps[i][cellIndex];
        best = i;
      }
    return best;
  };

  std::vector<CellRect> rooms;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    auto strip = [&](int c0, int r0, int c1, int r1) {  // inclusive bounds
      if (c0 < 0 || r0 < 0 || c1 >= layout.width || r1 >= layout.height) return false;
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
          if (!Passable(layout, c, r) || owner(c, r) != i) return false;
      return true;
    };
    CellRect room{centres[i].first, centres[i].second, 1, 1};
    // Each side works on the room as the previous side left it. From column 3 at width 1, growing
    // left gives column 2 and width 2, so the right strip is column 4; with that taken, the strip
    // above spans columns 2 to 4. The loop ends after a pass in which no side grew.
    for (bool grew = true; grew;) {
      grew = false;
      const int bottom = room.row + room.height - 1;
      if (strip(room.column - 1, room.row, room.column - 1, bottom)) {
        --room.column;
        ++room.width;
        grew = true;
      }
      if (strip(room.column + room.width, room.row, room.column + room.width, bottom)) {
        ++room.width;
        grew = true;
      }
      if (strip(room.column, room.row - 1, room.column + room.width - 1, room.row - 1)) {
        --room.row;
        ++room.height;
        grew = true;
      }
      if (strip(room.column, room.row + room.height, room.column + room.width - 1, room.row + room.height)) {
        ++room.height;
        grew = true;
      }
    }
    rooms.push_back(room);
  }
  return rooms;
}

}  // namespace blockout
