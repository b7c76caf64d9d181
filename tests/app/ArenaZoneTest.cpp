// The keep-clear zones of the shipped arenas, headless, with the shipped enemy body and
// perception: an enemy standing idle in one is walked out of it, and while it is inside it does
// not count as good to shoot from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaFight.h"
#include "game/ai/AIBlackboard.h"
#include "game/enemies/AnimatedLocomotion.h"
#include "game/enemies/CriticalSpot.h"

namespace app_testing {
namespace {

// Every zone of every arena that has them: an idle enemy (its machine stopped) spawned on the
// zone's centre.
TEST(KeepClearZoneTest, AnIdleEnemyInAShippedArenasZoneIsWalkedOutAndHoldsFireInside) {
  int zonesSeen = 0;
  for (const char* arena : {"Facility_Crossfire", "Facility_Foundry", "Facility_Gauntlet", "Facility_Outpost"}) {
    SCOPED_TRACE(arena);
    ArenaFight fight(std::string("arena-zone-") + arena);
    ASSERT_NO_FATAL_FAILURE(fight.Enter(arena));
    fight.MakePlayerTough();
    std::vector<CriticalSpot*> zones;
    fight.world().FindAll(zones);
    ASSERT_FALSE(zones.empty()) << "the arena has keep-clear zones at its doors";
    for (CriticalSpot* zone : zones) {
      ++zonesSeen;
      const engine::Vec3 centre = zone->transform().position();
      SCOPED_TRACE(std::to_string(centre.x) + ", " + std::to_string(centre.z));
      Fighter* enemy = fight.Spawn("Simple", centre, zone->transform().rotation());
      ASSERT_NE(enemy, nullptr);
      auto* body = enemy->brain->components.aiObject->GetComponent<AnimatedLocomotion>();
      ASSERT_NE(body, nullptr);
      bool heldFire = false;
      const bool out = fight.Until(
          [&] {
            if (enemy->manager) {
              enemy->manager->StopAllRoutines();
              enemy->manager->SetEnabled(false);
            }
            body->move = false;  // idle: nothing of its own moves it
            if (const SquadAI::AIBlackboard* board = enemy->brain->Blackboard())
              heldFire = heldFire || board->InCriticalSpot();
            return !zone->Contains(enemy->position()) && !body->moveOverride;
          },
          6.0);
      EXPECT_TRUE(out) << "still in the zone at " << enemy->position().x << ", " << enemy->position().z;
      EXPECT_TRUE(heldFire) << "inside, it was in a critical spot";
      fight.world().Destroy(&enemy->brain->gameObject());
      fight.Frame();
    }
  }
  EXPECT_GE(zonesSeen, 9);
}

}  // namespace
}  // namespace app_testing
