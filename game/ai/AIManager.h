#pragma once
// AIManager: the level's squad manager. This part is the squad roster: the static instance, the
// squad list, spawning into it, and a continuous pass that visits one living member per frame,
// counts the living and times a lone survivor.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController;

class AIManager : public engine::Component {
 public:
  // The level's squad manager, set at its creation (the last created one wins).
  inline static engine::Ref<AIManager> SquadManager;

  engine::Ref<engine::GameObject> player;          // the player (content)
  std::vector<engine::Ref<AIController>> AISquad;  // every enemy of the level; entries of destroyed enemies stay
  bool iteratingOverAis = false;                   // a squad pass is running
  int aliveCount = 0;                              // living members counted by the last completed pass
  double cheeseTime = 0.0;  // game time from which a single survivor lingers; 0 when not one alive

  bool AllDead() const { return aliveCount <= 0; }
  bool OneLeft() const;

  // Spawns a copy of the enemy template at the pose and appends the copy's controller to AISquad.
  AIController* SpawnNewAI(const AIController& newAI, const engine::Vec3& spawnPos, const engine::Quat& rot);

  void OnCreate() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine SquadIteration();

  std::vector<engine::Ref<AIController>> passSquad_;  // the running pass's copy of AISquad
};

}  // namespace SquadAI
