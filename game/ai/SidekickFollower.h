#pragma once
// SidekickFollower: a waypoint beside a squad leader for an enemy that walks at his side. It
// lives on its own scene object "sidekickFollower" with a child "waypoint"; PositionWaypoint
// moves the waypoint 2 to the side of a spot 1.5 behind the leader (toward the side with room,
// or nearer a wall when both sides are blocked within 4). A follower not used for more than
// 5 seconds destroys its object at its next relevance check (every 10 seconds).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace SquadAI {

class SidekickFollower : public engine::Component {
 public:
  static constexpr float offset = 2.0f;             // side offset from the leader's line
  static constexpr float rayLength = 4.0f;          // length of the side rays
  static constexpr float kBehind = 1.5f;            // the base spot lies this far behind the leader
  static constexpr float kBackRay = 2.0f;           // a wall this close behind the base spot pulls it forward
  static constexpr float kRayHeight = 1.0f;         // rays run this high above the leader's feet, clear of the floor
  static constexpr float kRelevancePeriod = 10.0f;  // seconds between relevance checks
  static constexpr double kUnusedSeconds = 5.0;     // a follower unused this long is removed

  engine::Ref<engine::Transform> leader;
  engine::Ref<engine::Transform> waypoint;
  engine::LayerMask mask;  // layers the rays test (the enemy's vision mask)
  double lastUsed = 0.0;   // game time of the last PositionWaypoint

  // Creates a follower object with its "waypoint" child, the waypoint at the leader's position
  // (the world origin without a leader), in `world`'s active scene.
  static SidekickFollower& SpawnSidekick(engine::World& world, engine::Transform* lead, engine::LayerMask m);

  void Init(engine::Transform* lead, engine::Transform& point);
  engine::Transform* Waypoint() const { return waypoint.get(); }
  // Stamps lastUsed and moves the waypoint beside the leader; without a leader it stays put.
  void PositionWaypoint();
  void CheckRelevance();
  void Kill();

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
