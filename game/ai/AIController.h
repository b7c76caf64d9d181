#pragma once
// AIController: the component every enemy carries; the squad roster counts and spawns enemies
// through it. At creation it finds the player (an enemy without a player destroys itself),
// clears the spawner's SPAWNING_ENEMIES flag and opens its start-up grace period.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController : public engine::Component {
 public:
  float intendedRange = 30.0f;   // attack range handed to the blackboard (world units)
  float timeBeforeLost = 5.0f;   // seconds without sight before the player counts as lost
  bool customAI = false;         // the squad gives this enemy no cover

  void OnCreate() override;

  // The object tagged "Player", or null.
  engine::GameObject* GetPlayer() const;
  engine::GameObject* player() const { return player_.get(); }
  // End of the start-up grace period, game time in seconds.
  double graceStamp() const { return graceStamp_; }

  static void Register(engine::TypeRegistry& registry);

 protected:
  engine::Ref<engine::GameObject> player_;
  double graceStamp_ = 0.0;
};

}  // namespace SquadAI
