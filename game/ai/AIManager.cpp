#include "game/ai/AIManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/AIController.h"

namespace SquadAI {

bool AIManager::OneLeft() const { return aliveCount == 1 && cheeseTime > 1.0 && cheeseTime < world().time().time; }

void AIManager::OnCreate() { SquadManager = this; }

void AIManager::OnUpdate() {
  if (iteratingOverAis) return;
  iteratingOverAis = true;
  StartRoutine(SquadIteration());
}

engine::Routine AIManager::SquadIteration() {
  // Enemies spawned during the pass are seen by the next one. The copy reuses the buffer of
  // the previous passes, so a pass allocates nothing unless the squad outgrew it.
  passSquad_.assign(AISquad.begin(), AISquad.end());
  int count = 0;
  for (std::size_t i = 0; i < passSquad_.size(); ++i) {
    if (!passSquad_[i]) continue;
    ++count;
    co_await engine::NextFrame{};
  }
  aliveCount = count;
  if (count != 1) cheeseTime = 0.0;
  else if (cheeseTime < 1.0) cheeseTime = world().time().time + 6.0;
  iteratingOverAis = false;
}

AIController* AIManager::SpawnNewAI(const AIController& newAI, const engine::Vec3& spawnPos, const engine::Quat& rot) {
  AIController* copy = world().Spawn(newAI, engine::Pose{spawnPos, rot});
  if (copy) AISquad.emplace_back(copy);
  return copy;
}

void AIManager::Register(engine::TypeRegistry& registry) {
  registry.Component<AIManager>("AIManager").Field("player", &AIManager::player).Field("AISquad", &AIManager::AISquad);
}

}  // namespace SquadAI
