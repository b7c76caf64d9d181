/*
 * Gives bounds-checked access to the cells and places them in a world centred on the grid.
 */
#include "game/levels/Layout.h"

namespace blockout {

char Layout::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return cell::kVoid;
  return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

glm::vec3 Layout::CellCentre(int column, int row) const {
  // With width 4 and 2 m cells, column 0 lies at (0.5 - 2) * 2 = -3 and column 3 at +3.
  const float x = (static_cast<float>(column) + 0.5f - 0.5f * static_cast<float>(width)) * cellSize;
  const float z = (0.5f * static_cast<float>(height) - static_cast<float>(row) - 0.5f) * cellSize;
  return {x, 0.0f, z};
}

const char* TierName(Tier tier) {
  switch (tier) {
    case Tier::Easy: return "Easy";
    case Tier::Medium: return "Medium";
    case Tier::Hard: return "Hard";
    case Tier::Elite: return "Elite";
  }
  return "Easy";
}

}  // namespace blockout
