/*
 * Adds up the deaths of all enemy kinds; 0 when none died.
 */
#include "game/bot/RunRecord.h"

namespace InputSystem {

int RunRecord::Kills() const {
  int kills = 0;
  for (const auto& [kind, count] : enemyDeathsByKind) kills += count;
  return kills;
}

}  // namespace InputSystem
