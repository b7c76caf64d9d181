/*
 * Records where the targets stand, then checks each second for an emptied slot to refill.
 */
#include "game/run/ShootingRange.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void ShootingRange::OnStart() {
  positions.clear();
  // An empty slot still records the origin, which keeps positions[i] matched to targets[i].
  for (const auto& target : targets) positions.push_back(target ? target->transform().position() : engine::Vec3(0.0f));
  InvokeRepeating("Tick", 5.0f, 1.0f);
}

void ShootingRange::Tick() {
  if (!original) return;
  for (std::size_t i = 0; i < targets.size() && i < positions.size(); ++i) {
    if (targets[i]) continue;
    engine::GameObject* copy =
        world().Spawn(*original, engine::Pose{positions[i], engine::AngleAxis(-90.0f, engine::kUp)});
    if (copy) copy->SetActive(true);
    targets[i] = copy;
    // Ends the tick after one copy: two empty slots are refilled on two successive ticks.
    return;
  }
}

void ShootingRange::Register(engine::TypeRegistry& registry) {
  registry.Component<ShootingRange>("ShootingRange")
      .Field("targets", &ShootingRange::targets)
      .Field("original", &ShootingRange::original)
      .Method("Tick", &ShootingRange::Tick);
}
