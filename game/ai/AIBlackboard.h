#pragma once
// AIBlackboard: what one enemy knows about the player, its cover and its squad. A plain record
// owned by the enemy's AIController; the controller's perception writes it and the state
// machine conditions read it. Time stamps are game time in seconds (World::time().time), read
// from the current world; every property compares against "now".
#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace SquadAI {

class CoverPoint;

class AIBlackboard {
 public:
  static constexpr std::size_t kBufferSize = 5;
  // Seconds that PlayerSpotted stays true after the last enemy saw the player.
  static constexpr double kSpottedSeconds = 15.0;

  AIBlackboard();

  engine::Ref<engine::GameObject> player;
  // Shared by every enemy: PlayerSpotted holds while the current time is below it.
  inline static double playerSpotTime = 0.0;
  float closeAttackRange = 30.0f;  // attack range, world units (the controller overwrites it)
  bool lineOfSight = false;        // the last sight-ray check alone
  double loseTime = 0.0;           // until when a player who just left sight still counts as not lost
  float timeBeforeLost = 2.5f;     // seconds, copied from the controller
  float distanceToPlayer = 0.0f;   // refreshed every ten frames
  bool waiting = false;            // set by watching and fighting states, cleared by travelling ones
  bool redundant = false;          // result of the last redundancy check
  double critSpotTime = 0.0;       // InCriticalSpot holds while the current time is below it
  engine::Ref<engine::Transform> squadLeader;
  std::array<engine::Ref<engine::Transform>, kBufferSize> targetBuffer;  // slot 0 holds the leader
  std::array<engine::Vec3, kBufferSize> positionBuffer{};
  // The route the last flank search delivered (also written to positionBuffer slots 0 and 1);
  // cleared when a new search starts.
  std::optional<std::array<engine::Vec3, 2>> flankRoute;

  static bool PlayerSpotted();
  // True stores now + 15 s; false does nothing (the stamp only runs out).
  static void SetPlayerSpotted(bool spotted);

  bool CanSeePlayer() const { return canSeePlayer_; }
  // Assigning true renews PlayerSpotted; assigning false while it was true starts the lose window
  // (loseTime = now + timeBeforeLost).
  void SetCanSeePlayer(bool sees);
  bool LineOfSight() const { return lineOfSight; }
  // Not seeing the player and past the lose window. True for an enemy that never saw him.
  bool LostPlayer() const;
  bool InCriticalSpot() const;
  bool GoodToShoot() const;
  float AttackRange() const { return closeAttackRange; }
  bool Waiting() const { return waiting; }

  CoverPoint* BestCover() const { return cover_.get(); }
  CoverPoint* BestAntiCover() const { return antiCover_.get(); }
  // Both setters clear the occupier of the point held before, then store the new one.
  void SetBestCover(CoverPoint* point);
  void SetBestAntiCover(CoverPoint* point);

 private:
  bool canSeePlayer_ = false;
  engine::Ref<CoverPoint> cover_;
  engine::Ref<CoverPoint> antiCover_;
};

}  // namespace SquadAI
