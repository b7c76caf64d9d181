/*
 * Creates, moves and retires a waypoint that trails a squad leader. SpawnTrailer builds the
 * objects and sets the start positions; after that the user calls PositionWaypoint, which also
 * stamps lastUsed, while a repeating CheckRelevance reads that stamp and destroys the object once
 * the calls have stopped.
 */
#include "game/ai/TrailingFollower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace SquadAI {
namespace {
engine::Vec3 BehindLeader(const engine::Transform& lead) { return lead.position() - lead.forward(); }
}  // namespace

TrailingFollower& TrailingFollower::SpawnTrailer(engine::World& world, engine::Transform* lead) {
  engine::GameObject& holder = world.CreateObject("trailingFollower");
  engine::GameObject& point = world.CreateObject("waypoint", &holder);
  const engine::Vec3 start = lead ? BehindLeader(*lead) : engine::Vec3(0.0f);
  point.transform().SetPosition(start);
  auto& follower = holder.AddComponent<TrailingFollower>();
  follower.Init(lead, point.transform(), {start, start});
  // Left at its default of 0, the stamp would make a follower spawned late in the game look long
  // unused at its first check.
  follower.lastUsed = world.time().time;
  return follower;
}

void TrailingFollower::Init(engine::Transform* lead, engine::Transform& point,
                            const std::array<engine::Vec3, 2>& start) {
  leader = lead;
  waypoint = &point;
  positions = start;
}

void TrailingFollower::PositionWaypoint() {
  // Stamped before the null check, so a follower that is still asked for stays alive even when its
  // leader is gone.
  lastUsed = world().time().time;
  engine::Transform* lead = leader.get();
  engine::Transform* point = waypoint.get();
  if (!lead || !point) return;
  // At 60 frames per second the step is 40 / 60, about 0.67. Frames of 25 ms or longer reach the
  // cap of 1, beyond which mix would overshoot the target.
  const float step = std::min(static_cast<float>(world().time().frameDelta) * lerp, 1.0f);
  positions[0] = BehindLeader(*lead);
  positions[1] = glm::mix(positions[1], positions[0], step);
  point->SetPosition(glm::mix(point->position(), positions[1], step));
}

void TrailingFollower::CheckRelevance() {
  // Checks come only every 10 seconds, so removal can lag: last used 6 seconds after the start, a
  // follower passes the check at 10 and goes at 20.
  if (world().time().time > lastUsed + kUnusedSeconds) Kill();
}

void TrailingFollower::Kill() { world().Destroy(&gameObject()); }

void TrailingFollower::OnStart() { InvokeRepeating("CheckRelevance", kRelevancePeriod, kRelevancePeriod); }

void TrailingFollower::Register(engine::TypeRegistry& registry) {
  registry.Component<TrailingFollower>("TrailingFollower")
      .Field("leader", &TrailingFollower::leader)
      .Field("waypoint", &TrailingFollower::waypoint)
      .Method("CheckRelevance", &TrailingFollower::CheckRelevance);
}

}  // namespace SquadAI
