/*
 * Drives an agent along a two-point flank route. OnStart creates the calculator and connects
 * OnCalculate to its event; OnCalculate only stores the route and sets curWaypoint to 0. OnUpdate
 * does nothing until then, and afterwards redraws the line and sends the agent onward as it nears
 * each point.
 */
#include "game/ai/FlankTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/ai/FlankCalculator.h"

namespace SquadAI {

void FlankTest::Register(engine::TypeRegistry& registry) {
  registry.Component<FlankTest>("FlankTest")
      .Field("agent", &FlankTest::agent)
      .Field("player", &FlankTest::player)
      .Field("mask", &FlankTest::mask)
      .Field("TargetDistance", &FlankTest::TargetDistance)
      .Field("TargetAngle", &FlankTest::TargetAngle);
}

// Resolved on each call, so an agent set later is picked up. With neither one present it returns
// null, and OnUpdate then skips the SetDestination calls.
engine::NavigationAgent* FlankTest::Agent() const {
  if (engine::NavigationAgent* set = agent.get()) return set;
  return GetComponent<engine::NavigationAgent>();
}

void FlankTest::OnStart() {
  engine::GameObject* target = player.get();
  if (!target) {
    engine::Logf("FlankTest on '{}': no player set; no flank search", gameObject().name());
    return;
  }
  calculator_ = FlankCalculator::Create(transform().position(), target->transform().position(), kSearchRange,
                                        TargetDistance, TargetAngle, mask, *this);
  onCalculate_ =
      calculator_->OnCalculateFlank.Connect([this](const std::array<engine::Vec3, 2>& route) { OnCalculate(route); });
}

void FlankTest::OnCalculate(const std::array<engine::Vec3, 2>& route) {
  startPos = transform().position();
  waypoints.assign(route.begin(), route.end());
  curWaypoint = 0;
}

void FlankTest::OnUpdate() {
  engine::NavigationAgent* walker = Agent();
  if (!started) {
    // curWaypoint is -1 until OnCalculate runs, so this gate also keeps the index into waypoints
    // below valid.
    if (curWaypoint != 0 || waypoints.empty()) return;
    if (walker) walker->SetDestination(waypoints[0]);
    started = true;
  }
  DrawRoute();
  const engine::Vec3 here = transform().position();
  const engine::Vec3& goal = waypoints[static_cast<std::size_t>(curWaypoint)];
  // An offset of 3 in x and 4 in z gives exactly 5, which does not count as reached yet.
  if (glm::length(engine::Vec2(here.x - goal.x, here.z - goal.z)) >= kReachDistance) return;
  if (curWaypoint + 1 < static_cast<int>(waypoints.size())) {
    ++curWaypoint;
    if (walker) walker->SetDestination(waypoints[static_cast<std::size_t>(curWaypoint)]);
  } else if (engine::GameObject* target = player.get(); target && walker) {
    // curWaypoint stays at the last index, so this repeats on each update spent within reach of
    // that point, with the player's current position.
    walker->SetDestination(target->transform().position());
  }
}

void FlankTest::DrawRoute() {
  // The line needs two waypoints; a shorter route draws nothing.
  if (waypoints.size() < 2) return;
  if (!line_) {
    engine::LineEffect& line = gameObject().AddComponent<engine::LineEffect>();
    line.worldSpace = true;
    line.width = 0.1f;
    line.startColor = engine::Color{0.2f, 1.0f, 0.3f, 1.0f};
    line.endColor = engine::Color{1.0f, 0.9f, 0.2f, 1.0f};
    line_ = &line;
  }
  line_->points = {startPos, waypoints[0], waypoints[1]};
}

}  // namespace SquadAI
