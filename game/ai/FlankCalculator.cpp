#include "game/ai/FlankCalculator.h"

#include <cmath>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace SquadAI {

using engine::Vec2;
using engine::Vec3;

FlankCalculator::FlankCalculator(const Vec3& start, const Vec3& goal, float range, float targetDist, float targetAngle,
                                 engine::LayerMask m, engine::Component& callingObject)
    : master(&callingObject),
      startPosBuffer(start),
      targetPosBuffer(goal.x, start.y, goal.z),
      raycastRange(range),
      idealDistance(targetDist),
      idealAngle(targetAngle),
      mask(m) {
  calculatingSolution[0].store(false, std::memory_order_relaxed);
  calculatingSolution[1].store(false, std::memory_order_relaxed);
}

std::shared_ptr<FlankCalculator> FlankCalculator::Create(const Vec3& start, const Vec3& goal, float range,
                                                         float targetDist, float targetAngle, engine::LayerMask m,
                                                         engine::Component& callingObject) {
  std::shared_ptr<FlankCalculator> calculator(
      new FlankCalculator(start, goal, range, targetDist, targetAngle, m, callingObject));
  // An enemy being destroyed searches nothing; like a stopped search, it never delivers.
  if (callingObject.CanStartRoutines()) callingObject.StartRoutine(FindFlankRoute(calculator));
  return calculator;
}

FlankCalculator::~FlankCalculator() { JoinWorkers(); }

void FlankCalculator::JoinWorkers() {
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
}

bool FlankCalculator::calculating(int side) const {
  return calculatingSolution[side == 0 ? 0 : 1].load(std::memory_order_acquire);
}

Vec2 FlankCalculator::CondensePosition(const Vec3& position) { return Vec2(position.x, position.z); }

FlankCalculator::FlankType FlankCalculator::CalculateFlankType(const Vec2& playerPosition,
                                                               const Vec2& startingPosition) {
  // The search passes the enemy first, so v points from the player toward the enemy.
  // The angle a between +z and v lies strictly between 45 and 135 degrees exactly when v leans
  // more along x than along z; comparing the components keeps 45 and 135 themselves exact.
  const Vec2 v = playerPosition - startingPosition;
  return std::fabs(v.x) > std::fabs(v.y) ? FlankType::Vertical : FlankType::Horizontal;
}

FlankCalculator::Solution FlankCalculator::RateSide(const Vec3& start, const std::array<RoomBuffer, 2>& boundaryBuffer,
                                                    float range, float idealDistance, float idealAngle) {
  Solution solution;
  float best = range;
  bool accepted = false;
  Vec3 first(0.0f);
  for (const Vec3& w : boundaryBuffer[0].waypoints) {
    const float d = std::fabs(idealDistance - glm::distance(start, w));
    if (d < best) {
      best = d;
      first = w;
      accepted = true;
    }
  }
  const Vec3 back = start - first;
  float bestAngle = 360.0f;
  Vec3 second(0.0f);
  for (const Vec3& w : boundaryBuffer[1].waypoints) {
    const float e = std::fabs(engine::Angle(back, w - first) - idealAngle);
    if (e < bestAngle) {
      bestAngle = e;
      second = w;
    }
  }
  solution.waypoints = {first, second};
  solution.complete = accepted ? 2 : 0;
  solution.rating = best + bestAngle;
  return solution;
}

bool FlankCalculator::ChoosesRouteA(const Solution& a, const Solution& b) {
  return (a.rating < b.rating && a.complete != 0) || b.complete == 0;
}

void FlankCalculator::CalculateSolution(int bufferIndex, const std::array<RoomBuffer, 2>& boundaryBuffer) {
  const Solution solution = RateSide(startPosBuffer, boundaryBuffer, raycastRange, idealDistance, idealAngle);
  (bufferIndex == 0 ? solutionA_ : solutionB_) = solution;
  // Release: a cleared flag seen with acquire implies the solution above is fully written.
  calculatingSolution[bufferIndex].store(false, std::memory_order_release);
}

FlankCalculator::RaycastResult FlankCalculator::CastAll(const Vec3& position, const Vec3& direction) {
  RaycastResult found;
  engine::Component* host = master.get();
  engine::PhysicsSystem* physics = host ? engine::PhysicsSystem::Of(host->world()) : nullptr;
  if (!physics) {
    engine::Log("FlankCalculator: no physics in this world; the flank search finds no markers");
    return found;
  }
  const engine::QueryCount count =
      physics->RaycastAll(position, direction, raycastRange, mask, std::span<engine::RaycastHit>(scratch_));
  found.result.reserve(count.written);
  for (std::size_t i = 0; i < count.written; ++i) found.result.emplace_back(scratch_[i].collider);
  return found;
}

FlankCalculator::RaycastResult FlankCalculator::SearchBoundaries(const Vec3& position, const Vec3& direction,
                                                                 const Vec3& failDirection) {
  RaycastResult hits = CastAll(position, direction);
  if (hits.result.size() > 1) return hits;
  return CastAll(position, failDirection);
}

engine::Routine FlankCalculator::BoxFlankRaycast(std::shared_ptr<FlankCalculator> self, Vec3 playerPosition,
                                                 Vec3 startingPosition, bool isHorizontal) {
  FlankCalculator& c = *self;
  const Vec3 o = engine::SafeNormalize(playerPosition - startingPosition);
  const Vec3 side = isHorizontal ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);

  // Sideways from the enemy and away from the player, one side each.
  c.hits_[0] = c.SearchBoundaries(startingPosition, side - o, side);
  c.hits_[2] = c.SearchBoundaries(startingPosition, -side - o, -side);
  co_await engine::NextFrame{};

  // Across the player's position.
  c.hits_[1] = c.SearchBoundaries(playerPosition, side, -side);
  c.hits_[3] = c.SearchBoundaries(playerPosition, -side, side);
  co_await engine::NextFrame{};

  // The player's own position is always the last candidate second waypoint.
  c.boundaryA_[0].waypoints.reserve(c.hits_[0].result.size());
  c.boundaryA_[1].waypoints.reserve(c.hits_[1].result.size() + 1);
  c.boundaryB_[0].waypoints.reserve(c.hits_[2].result.size());
  c.boundaryB_[1].waypoints.reserve(c.hits_[3].result.size() + 1);
  co_await engine::NextFrame{};

  std::array<RoomBuffer*, 4> targets{&c.boundaryA_[0], &c.boundaryA_[1], &c.boundaryB_[0], &c.boundaryB_[1]};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    for (const engine::Ref<engine::Collider>& hit : c.hits_[i].result) {
      if (!hit) continue;  // destroyed since the cast
      Vec3 candidate = hit->transform().position();
      candidate.y = startingPosition.y;
      targets[i]->waypoints.push_back(candidate);
    }
    if (i == 1 || i == 3) targets[i]->waypoints.push_back(c.targetPosBuffer);
    co_await engine::NextFrame{};
  }

  c.startPosBuffer = startingPosition;
  c.targetPosBuffer = playerPosition;
  c.raycasting = false;
}

engine::Routine FlankCalculator::FindFlankRoute(std::shared_ptr<FlankCalculator> self) {
  FlankCalculator& c = *self;
  const FlankType type = CalculateFlankType(CondensePosition(c.startPosBuffer), CondensePosition(c.targetPosBuffer));
  c.raycasting = true;
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};

  engine::Component* host = c.master.get();
  if (!host || !host->CanStartRoutines()) {  // the master goes: its routines die with it
    c.raycasting = false;
    co_return;
  }
  host->StartRoutine(BoxFlankRaycast(self, c.targetPosBuffer, c.startPosBuffer, type == FlankType::Horizontal));
  while (c.raycasting) co_await engine::NextFrame{};

  // The buffers are complete and no longer written; the workers read them and the start only.
  c.calculatingSolution[0].store(true, std::memory_order_relaxed);
  c.calculatingSolution[1].store(true, std::memory_order_relaxed);
  c.workersStarted_ = true;
  c.workers_[0] = std::thread([&c] { c.CalculateSolution(0, c.boundaryA_); });
  c.workers_[1] = std::thread([&c] { c.CalculateSolution(1, c.boundaryB_); });

  // The result is taken on the next routine pass, however fast the workers ran (rating the
  // copied hits takes far less than a frame): a search then delivers on the same frame on every
  // machine and in every run, and a replay or a seeded run plays the same.
  co_await engine::NextFrame{};
  c.JoinWorkers();

  const Solution& chosen = ChoosesRouteA(c.solutionA_, c.solutionB_) ? c.solutionA_ : c.solutionB_;
  if (!c.OnCalculateFlank.empty()) {
    const std::array<Vec3, 2> route = chosen.waypoints;
    c.OnCalculateFlank.Invoke(route);
    c.OnCalculateFlank.Clear();
  }
  c.working = false;
}

}  // namespace SquadAI
