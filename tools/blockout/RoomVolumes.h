#pragma once
// The extent of each room volume of a layout. A room grows from its centre cell ('R') into a
// rectangle, one side at a time (left, right, up, down, repeated), while the new strip of cells
// holds no wall and no void and every cell in it is nearer to this centre than to any other.
// Nearness is the number of steps between cells (four neighbours, walls and void impassable,
// cover passable); a tie goes to the centre that comes first in reading order.
#include <vector>

#include "tools/blockout/CellMerge.h"
#include "game/levels/Layout.h"

namespace blockout {

// One rectangle per room centre, in reading order of the centres.
std::vector<CellRect> GrowRooms(const Layout& layout);

}  // namespace blockout
