#pragma once
// The keep-clear zones of a layout: each 4-connected group of keep-clear cells ('K') is one zone
// and must fill its bounding rectangle. A zone walks idle enemies out along one axis of its
// rectangle, so the cells just past both ends of that axis must be open floor: of the two axes
// whose ends are both open the longer is taken (z, the grid's up-down, when they are equal).
#include <string>
#include <vector>

#include "game/levels/Layout.h"

namespace blockout {

struct KeepClearZone {
  int column = 0;       // left cell
  int row = 0;          // top cell
  int width = 1;        // cells along +column
  int height = 1;       // cells along +row
  bool alongX = false;  // enemies leave along world x (else along world z)
};

struct KeepClearProblem {
  int column = 0;  // the zone's top-left cell
  int row = 0;
  std::string reason;
};

struct KeepClearZones {
  std::vector<KeepClearZone> zones;  // in reading order of their top-left cells
  std::vector<KeepClearProblem> problems;
};

// The zones of `layout`'s grid (rows already padded to its width). A zone with a problem is
// reported and left out.
KeepClearZones FindKeepClearZones(const Layout& layout);

}  // namespace blockout
