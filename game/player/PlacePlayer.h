#pragma once
// PlacePlayer: puts the player (the object tagged "Player") on the level's spawn point. The
// placement is repeated every physics step until it has held in 10 of them, since the player's
// capsule may push the player back in the first steps of a level; then it does nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

class PlacePlayer : public engine::Component {
 public:
  static constexpr int kStepsToHold = 10;
  static constexpr float kPositionTolerance = 0.03f;  // world units
  static constexpr float kAngleTolerance = 1.0f;      // degrees between the forward axes

  engine::Ref<engine::Transform> playerSpawn;  // setting: where the player starts
  engine::Ref<engine::GameObject> player;      // found by the tag "Player" when first needed
  int moved = 0;                               // physics steps in which the placement held

  // While moved is below kStepsToHold: finds the player, sets its pose to the spawn's and counts
  // the step when the pose then holds within the tolerances.
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);
};
