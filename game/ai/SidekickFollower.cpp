/*
 * Keeps a walking spot beside a leader, using physics rays to choose the side. SpawnSidekick
 * builds the objects and links them through Init; the user then calls PositionWaypoint repeatedly,
 * which both moves the spot and marks the follower as in use. A repeating CheckRelevance removes
 * it once those calls stop.
 */
#include "game/ai/SidekickFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace SquadAI {

SidekickFollower& SidekickFollower::SpawnSidekick(engine::World& world, engine::Transform* lead, engine::LayerMask m) {
  engine::GameObject& holder = world.CreateObject("sidekickFollower");
  engine::GameObject& point = world.CreateObject("waypoint", &holder);
  if (lead) point.transform().SetPosition(lead->position());
  auto& follower = holder.AddComponent<SidekickFollower>();
  follower.Init(lead, point.transform());
  follower.mask = m;
  // Counts creation as a use; with lastUsed left at 0 a follower made late in a game would look
  // long abandoned.
  follower.lastUsed = world.time().time;
  return follower;
}

void SidekickFollower::Init(engine::Transform* lead, engine::Transform& point) {
  leader = lead;
  waypoint = &point;
}

void SidekickFollower::PositionWaypoint() {
  // Stamped before the leader check, so a follower still being asked for is kept even when its
  // leader is gone.
  lastUsed = world().time().time;
  engine::Transform* lead = leader.get();
  engine::Transform* point = waypoint.get();
  if (!lead || !point) return;
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  // Flattened to the ground plane, so a leader looking up or down does not tilt the offsets.
  const engine::Vec3 forward = engine::SafeNormalize(engine::Vec3(lead->forward().x, 0.0f, lead->forward().z));
  const engine::Vec3 right = engine::SafeNormalize(engine::Vec3(lead->right().x, 0.0f, lead->right().z));
  const engine::Vec3 lift(0.0f, kRayHeight, 0.0f);
  auto ray = [&](const engine::Vec3& from, const engine::Vec3& direction, float length) {
    // Without a physics system each ray counts as a miss, and the waypoint ends up on the right.
    return physics ? physics->Raycast(from + lift, direction, length, mask) : std::nullopt;
  };

  const engine::Vec3 origin = lead->position() - forward * kBehind;
  engine::Vec3 base = origin;
  // The hit is at ray height, so lift is taken off again. The base goes 0.5 in front of the wall:
  // a wall 0.2 behind the origin puts it 1.2 behind the leader.
  if (auto back = ray(origin, -forward, kBackRay)) base = back->point - lift + forward * 0.5f;

  // Right is tested first, so it wins when both sides are open.
  const auto rightHit = ray(base, right, rayLength);
  if (!rightHit) {
    point->SetPosition(base + right * offset);
    return;
  }
  const auto leftHit = ray(base, -right, rayLength);
  if (!leftHit) {
    point->SetPosition(base - right * offset);
    return;
  }
  // Keeps offset away from the farther wall: hits at 3 on the right and 1 on the left put the
  // point 1 to the right. Equal distances go left.
  if (rightHit->distance > leftHit->distance) point->SetPosition(base + right * (rightHit->distance - offset));
  else point->SetPosition(base - right * (leftHit->distance - offset));
}

void SidekickFollower::CheckRelevance() {
  // With lastUsed at 3, a check at time 10 removes it (10 > 8); with lastUsed at 6 it stays until
  // a later check.
  if (world().time().time > lastUsed + kUnusedSeconds) Kill();
}

void SidekickFollower::Kill() { world().Destroy(&gameObject()); }

// Invoked by name, so the string must match the method name given in Register.
void SidekickFollower::OnStart() { InvokeRepeating("CheckRelevance", kRelevancePeriod, kRelevancePeriod); }

void SidekickFollower::Register(engine::TypeRegistry& registry) {
  registry.Component<SidekickFollower>("SidekickFollower")
      .Field("leader", &SidekickFollower::leader)
      .Field("waypoint", &SidekickFollower::waypoint)
      .Field("mask", &SidekickFollower::mask)
      .Method("CheckRelevance", &SidekickFollower::CheckRelevance);
}

}  // namespace SquadAI
