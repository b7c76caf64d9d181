#pragma once
// AIDebugRecord: what the AI debug view shows of one enemy in one frame, gathered by
// CollectAIDebug: its machine and state, what it sees and by which rays, the path it walks and the
// points it holds, and why it is in its state. Plain data, so tests read the same facts the view
// draws.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace SquadAI {

struct AIDebugSightRay {
  engine::Vec3 from{0.0f};
  engine::Vec3 to{0.0f};       // where the ray stopped: its first hit, else its full length
  bool reachesPlayer = false;  // its first hit is tagged "Player"
};

struct AIDebugRecord {
  engine::Ref<engine::GameObject> enemy;  // the controller's object
  std::int64_t id = 0;                    // its instance id
  std::string name;
  engine::Vec3 position{0.0f};

  bool hasManager = false;  // the enemy has a state machine manager
  std::string machine;      // the manager's statemachine label
  std::string state;        // the manager's state label
  int currentState = 0;

  bool seesPlayer = false;   // the blackboard's CanSeePlayer
  bool lineOfSight = false;  // the last sight check alone
  // The sight check's rays toward the player as cast now; empty without a player or physics.
  std::vector<AIDebugSightRay> sightRays;
  // Corners of the navigation path from the body to the path's end; empty when not walking one.
  std::vector<engine::Vec3> path;
  std::optional<engine::Vec3> cover;        // the cover point held (BestCover)
  std::optional<engine::Vec3> attackPoint;  // the attack point held (BestAntiCover)
  // The latest state change in words (AIStatemachineManager::WhyInState); empty before any.
  std::string why;
};

}  // namespace SquadAI
