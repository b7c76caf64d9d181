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
  // The flank route it walks: the waypoints of the route its last flank search delivered, while
  // positionBuffer slots 0 and 1 still hold that route; an empty waypoint (no second leg, or no
  // route found) is left out. Empty otherwise.
  std::vector<engine::Vec3> flankRoute;
  std::optional<engine::Vec3> cover;        // the cover point held (BestCover)
  std::optional<engine::Vec3> attackPoint;  // the attack point held (BestAntiCover)
  // This enemy was ordered the squad's latest grenade less than AIDebugSquad::kGrenadeSeconds ago.
  bool grenade = false;
  // The latest state change in words (AIStatemachineManager::WhyInState); empty before any.
  std::string why;
};

// One cover point of the level and what the squad made of it.
struct AIDebugCoverPoint {
  enum class Use { Free, Cover, Attack };
  engine::Vec3 position{0.0f};
  Use use = Use::Free;        // held as a cover or as an attack position by its occupier
  bool seesPlayer = false;    // its last trace reached the player
};

// The squad manager's side of the view: every cover point, and its latest grenade order while
// it is recent.
struct AIDebugSquad {
  static constexpr double kGrenadeSeconds = 3.0;  // a grenade order stays shown this long

  std::vector<AIDebugCoverPoint> coverPoints;  // in the manager's (shuffled) order
  bool playerStill = false;                    // the last movement check found the player still
  bool grenadeShown = false;                   // an order less than kGrenadeSeconds old
  engine::Vec3 grenadeFrom{0.0f};              // the thrower's position at the order
  engine::Vec3 grenadeTarget{0.0f};            // the player's position at the order
  engine::Ref<engine::GameObject> grenadeThrower;
};

}  // namespace SquadAI
