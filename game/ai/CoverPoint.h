#pragma once
// CoverPoint: a cover position of the level (object tagged "Cover"). It records the enemy that
// holds it and whether it saw the player at its last trace. A destroyed occupier counts as none,
// so points held by dead enemies return to the pool by themselves.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController;

class CoverPoint : public engine::Component {
 public:
  static constexpr float kTraceLength = 70.0f;

  engine::LayerMask rayMask;           // layers the trace to the player tests
  // The trace runs this far above both the point and the player's position. Points and the
  // player stand with their origins on the floor, where a trace would only graze it.
  float traceHeight = 0.0f;
  engine::Ref<AIController> occupier;  // the enemy holding this point, or none
  bool canSeePlayer = false;           // result of the last TraceToPlayer

  bool Occupied() const { return static_cast<bool>(occupier); }
  // False clears the occupier; true does nothing (only an assignment makes an occupier).
  void SetOccupied(bool occupied);
  bool CanSeePlayer() const { return canSeePlayer; }
  void SetPlayer(engine::GameObject* player) { player_ = player; }
  engine::GameObject* Player() const { return player_.get(); }
  // Casts a ray from the point toward the player (both raised by traceHeight), at most 70 long,
  // against rayMask; stores and returns whether its first hit is tagged "Player". False without
  // a player or physics.
  bool TraceToPlayer();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::GameObject> player_;
};

}  // namespace SquadAI
