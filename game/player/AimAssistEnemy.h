#pragma once
// AimAssistEnemy: one enemy in the player's sights, as the player hub's sight pass found it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct AimAssistEnemy {
  engine::Ref<engine::GameObject> enemy;  // the enemy's scene object
  float angle = 0.0f;  // degrees about world up from the player's forward to the enemy; positive right
};
