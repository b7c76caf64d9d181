/*
 * Answers timed questions by comparing stored expiry stamps with the current game time, so nothing
 * has to count down; setters write the stamps, and replacing a cover point frees the old one.
 */
#include "game/ai/AIBlackboard.h"

#include "engine/core/World.h"
#include "game/ai/CoverPoint.h"

namespace SquadAI {
namespace {
double Now() { return engine::World::HasCurrent() ? engine::World::Current().time().time : 0.0; }
}  // namespace

AIBlackboard::AIBlackboard() = default;

bool AIBlackboard::PlayerSpotted() { return Now() < playerSpotTime; }

void AIBlackboard::SetPlayerSpotted(bool spotted) {
  if (spotted) playerSpotTime = Now() + kSpottedSeconds;
}

void AIBlackboard::SetCanSeePlayer(bool sees) {
  // Only the change from seen to unseen starts the window: lost at 10 s with 2.5 s gives 12.5, and
  // repeated false leaves it there.
  if (sees) SetPlayerSpotted(true);
  else if (canSeePlayer_) loseTime = Now() + timeBeforeLost;
  canSeePlayer_ = sees;
}

bool AIBlackboard::LostPlayer() const { return !canSeePlayer_ && loseTime < Now(); }

bool AIBlackboard::InCriticalSpot() const { return Now() < critSpotTime; }

bool AIBlackboard::GoodToShoot() const {
  return canSeePlayer_ && !InCriticalSpot() && distanceToPlayer < closeAttackRange && !redundant;
}

void AIBlackboard::SetBestCover(CoverPoint* point) {
  if (CoverPoint* held = cover_.get()) held->SetOccupied(false);
  cover_ = point;
}

void AIBlackboard::SetBestAntiCover(CoverPoint* point) {
  if (CoverPoint* held = antiCover_.get()) held->SetOccupied(false);
  antiCover_ = point;
}

}  // namespace SquadAI
