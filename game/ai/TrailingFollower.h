#pragma once
// TrailingFollower: a waypoint behind a squad leader for an enemy that trails him. It lives on
// its own scene object "trailingFollower" with a child "waypoint"; PositionWaypoint aims at a
// point 1 behind the leader, smooths that aim (positions[1]) and moves the waypoint toward it,
// each by the frame time x 40 (at most all the way). A follower not used for more than
// 5 seconds destroys its object at its next relevance check (every 10 seconds).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace SquadAI {

class TrailingFollower : public engine::Component {
 public:
  static constexpr float lerp = 40.0f;              // smoothing rate per second
  static constexpr float kRelevancePeriod = 10.0f;  // seconds between relevance checks
  static constexpr double kUnusedSeconds = 5.0;     // a follower unused this long is removed

  engine::Ref<engine::Transform> leader;
  engine::Ref<engine::Transform> waypoint;
  std::array<engine::Vec3, 2> positions{};  // the raw target and its smoothed copy
  double lastUsed = 0.0;                    // game time of the last PositionWaypoint

  // Creates a follower object with its "waypoint" child; both positions and the waypoint start
  // 1 behind the leader (at the world origin without a leader), in `world`'s active scene.
  static TrailingFollower& SpawnTrailer(engine::World& world, engine::Transform* lead);

  void Init(engine::Transform* lead, engine::Transform& point, const std::array<engine::Vec3, 2>& start);
  engine::Transform* Waypoint() const { return waypoint.get(); }
  // Stamps lastUsed and moves the waypoint one smoothing step on; nothing else without a leader.
  void PositionWaypoint();
  void CheckRelevance();
  void Kill();

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
