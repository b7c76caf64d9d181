/*
 * Pushes a viewer pose and a list of blip positions to a radar on each update. OnStart resolves
 * the radar and the player, and OnUpdate rebuilds the list from the squad before handing it over.
 */
#include "game/ai/RadarSquadFeed.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"

namespace SquadAI {

void RadarSquadFeed::OnStart() {
  if (!radar) radar = gameObject().GetComponent<engine::Radar>();
  player = world().FindWithTag("Player");
}

void RadarSquadFeed::OnUpdate() {
  engine::Radar* shown = radar.get();
  if (!shown) return;
  if (!player) player = world().FindWithTag("Player");
  // Cleared ahead of the player check, so a missing or inactive player still leads to SetBlips
  // with an empty list, which removes the old blips.
  positions_.clear();
  engine::GameObject* body = player.get();
  if (body && body->activeInHierarchy()) {
    const engine::Transform& seen = body->transform();
    shown->SetViewer(seen.position(), seen.eulerAngles().y);
    // Empty references and inactive members are skipped, so the squad list may hold both.
    if (AIManager* squad = AIManager::SquadManager.get())
      for (const engine::Ref<AIController>& member : squad->AISquad)
        if (const AIController* enemy = member.get(); enemy && enemy->gameObject().activeInHierarchy())
          positions_.push_back(enemy->transform().position());
  }
  shown->SetBlips(positions_);
}

void RadarSquadFeed::Register(engine::TypeRegistry& registry) {
  registry.Component<RadarSquadFeed>("RadarSquadFeed").Field("radar", &RadarSquadFeed::radar);
}

}  // namespace SquadAI
