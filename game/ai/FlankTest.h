#pragma once
// FlankTest: a level-testing component. When it starts it runs a flank route search from its own
// position to the player's (range 200), then walks its navigation agent along the route: to the
// first waypoint, to the second, and on to the player. It draws the route (start, first, second)
// as a world-space line on its own object while it walks.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/render/LineEffect.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace SquadAI {

class FlankCalculator;

class FlankTest : public engine::Component {
 public:
  // The range of the search's rays, world units.
  static constexpr float kSearchRange = 200.0f;
  // A waypoint counts as reached this close on the ground plane, world units.
  static constexpr float kReachDistance = 5.0f;

  engine::Ref<engine::NavigationAgent> agent;  // walks the route; this object's own when empty
  engine::Ref<engine::GameObject> player;      // the search's goal
  engine::LayerMask mask;                      // layers of the flank marker colliders
  float TargetDistance = 50.0f;                // ideal first-leg distance, world units
  float TargetAngle = 80.0f;                   // ideal turn at the first waypoint, degrees
  int curWaypoint = -1;                        // waypoint being walked to; -1 until a route came
  std::vector<engine::Vec3> waypoints;         // the route delivered by the search
  engine::Vec3 startPos{0.0f};                 // own position when the route came
  bool started = false;                        // the agent was sent to the first waypoint

  static void Register(engine::TypeRegistry& registry);

  // Starts the search (logs and does nothing without a player).
  void OnStart() override;
  // Sends the agent along the route once it has come; advances within kReachDistance.
  void OnUpdate() override;
  // Takes the route: startPos, waypoints, curWaypoint 0.
  void OnCalculate(const std::array<engine::Vec3, 2>& route);

  // The search, while this component holds it.
  const FlankCalculator* calculator() const { return calculator_.get(); }

 private:
  engine::NavigationAgent* Agent() const;
  void DrawRoute();

  std::shared_ptr<FlankCalculator> calculator_;
  engine::Connection onCalculate_;
  engine::Ref<engine::LineEffect> line_;  // the route line on this object, made on first draw
};

}  // namespace SquadAI
