#pragma once
// One trigger contact change of a physics step. Each pair of one trigger and one rigid body or
// character capsule produces exactly one event per step while it overlaps.
#include "engine/physics/ColliderId.h"

namespace engine {

enum class TriggerPhase {
  Enter,  // the pair overlaps now and did not at the previous step (spawn and teleport included)
  Stay,   // the pair overlapped at the previous step and still does
  Exit,   // the pair overlapped at the previous step and no longer does (never for destroyed
          // or disabled colliders: their pairs vanish silently)
};

struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  ColliderId trigger;
  ColliderId other;
  void* triggerUser = nullptr;
  void* otherUser = nullptr;
};

}  // namespace engine
