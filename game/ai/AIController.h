#pragma once
// AIController: every squad enemy's perception and the owner of its two blackboards.
// - Creation: finds the player (an enemy without one destroys itself), creates the AIBlackboard,
//   switches the navigation agent to planning only, links itself and its state machine manager
//   into the ComponentBlackboard, clears the spawner's SPAWNING_ENEMIES flag and opens a 1.3 s
//   start-up grace period during which canSeePlayer stays false. When the component blackboard
//   has no locomotion it takes the first LocomotionRequests of the body's (aiObject's) tree.
// - Frame update: on the world's frame count modulo 10 (the same phase for every enemy) phase 0
//   casts the sight rays, phase 1 drops cover assignments that no longer fit, phase 2 measures
//   the distance to the player. Every frame a redundancy pass runs (one squad mate per frame),
//   and an enemy more than 100 above or below the player destroys itself.
// - Trigger stay in a "CriticalSpot" keeps InCriticalSpot true until 0.2 s after leaving.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/ComponentBlackboard.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIStatemachineManager;

class AIController : public engine::Component {
 public:
  static constexpr int kPerceptionCycle = 10;  // frames per perception cycle
  static constexpr int kSightPhase = 0;
  static constexpr int kCoverPhase = 1;
  static constexpr int kDistancePhase = 2;
  static constexpr double kGraceSeconds = 1.3;
  static constexpr double kRedundancyMargin = 3.5;  // seconds past graceStamp before redundancy counts
  static constexpr float kRedundancyRadius = 4.5f;
  static constexpr float kCoverKeepDistance = 20.0f;
  static constexpr float kAntiCoverKeepDistance = 80.0f;
  static constexpr float kFieldOfView = 130.0f;  // degrees off forward a new sighting may lie
  static constexpr float kSightLength = 200.0f;
  static constexpr float kFallOutHeight = 100.0f;
  static constexpr int kLinesForSight = 4;      // HasLineOfSight holds below this many misses
  static constexpr float kEyeHeight = 1.5f;     // sight rays start this far above the feet
  static constexpr float kSightSpread = 0.25f;  // the sight check's rays start this far to either side
  static constexpr int kSightRaysNeeded = 2;    // rays of the sight check that must reach the player

  // ---- Settings ----
  ComponentBlackboard components;
  engine::Ref<AIStatemachineManager> stateMachine;
  engine::Ref<engine::GameObject> Player;  // found by the tag "Player" when empty
  float intendedRange = 20.0f;             // becomes the blackboard's closeAttackRange
  engine::LayerMask visionMask;            // layers the sight rays test
  bool canThrowGrenade = false;            // the squad may order this enemy to throw grenades
  float timeBeforeLost = 2.5f;             // seconds, copied to the blackboard
  bool customAI = false;                   // the squad gives this enemy no cover

  // ---- State ----
  engine::Vec3 currentPosition{0.0f};  // position at the end of the previous frame update
  bool graceEnded = false;
  double graceStamp = 0.0;  // end of the grace period, pushed back while out of sight
  int missedLines = 6;      // consecutive sight checks without line of sight
  bool checkingRedundancy = false;

  AIController() = default;
  // Copies the settings (template to spawned enemy); the blackboard is made at creation.
  AIController(const AIController& other);

  // The blackboard, created at creation; null before it and for custom controllers.
  AIBlackboard* Blackboard() const { return blackboard_.get(); }
  // Player, first filled from the object tagged "Player" when empty.
  engine::GameObject* GetPlayer();
  bool HasLineOfSight() const { return missedLines < kLinesForSight; }
  // Casts two rays at the player from 1.5 above the feet, `o` to either side and
  // `backwardsOffset` behind, against visionMask; true when at least `rayCount` of them first
  // hit a collider tagged "Player". False without a player or a physics system.
  bool LineOfSight(float o, float backwardsOffset, int rayCount);
  // The two origins LineOfSight casts from toward `target`, with the same `o` and offset.
  std::array<engine::Vec3, 2> SightRayOrigins(const engine::Vec3& target, float o, float backwardsOffset) const;
  // The field-of-view test combined with the blackboard's lineOfSight: a new sighting must lie
  // within 130 degrees of forward; an enemy that sees the player or is still inside its lose
  // window tracks him all around.
  bool CanSeePlayer() const;

  void OnCreate() override;
  void OnUpdate() override;
  // EnemyUpdateOrder::kPerception: every enemy's perception is fresh before any machine runs.
  int UpdateGroup() const override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& registry);

 protected:
  // One redundancy pass over a copy of the squad list (one frame per squad mate examined).
  engine::Routine CheckRedundancySequence();
  void UpdateSight();
  void UpdateCover();
  void UpdateDistance();

  std::unique_ptr<AIBlackboard> blackboard_;
  std::vector<engine::Ref<AIController>> redundancySquad_;  // the running pass's copy, reused
};

}  // namespace SquadAI
