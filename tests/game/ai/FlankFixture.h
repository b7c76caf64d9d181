#pragma once
// A headless world with physics for flank route searches: flank-layer marker triggers placed by
// the test, an enemy object whose component runs the search routines, and helpers that tick
// frames and record every route delivered.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysics.h"
#include "game/ai/FlankCalculator.h"

namespace SquadAI::testing {

// The layer of the marker colliders (as in the shipped layer table).
inline constexpr int kFlankLayer = 14;
inline engine::LayerMask FlankMask() { return engine::LayerMask{1u << kFlankLayer}; }

// The component the search routines run on (the enemy's state machine manager in the game).
class SearchHost : public engine::Component {};

class FlankFixture : public ::testing::Test {
 protected:
  using Route = std::array<engine::Vec3, 2>;

  FlankFixture() {
    engine::SetConsoleLogging(false);
    engine::RegisterPhysicsTypes(registry);
    registry.Component<SearchHost>("SearchHost");
    world.CreateScene("Arena", 1);
    enemy = &world.CreateObject("enemy");
    host = &enemy->AddComponent<SearchHost>();
  }
  ~FlankFixture() override { engine::SetConsoleLogging(true); }

  // A small marker trigger on the flank layer, centred at `position`.
  engine::GameObject& Marker(const engine::Vec3& position) {
    engine::GameObject& object = world.CreateObject("marker");
    object.SetLayer(kFlankLayer);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = engine::Vec3(1.0f, 2.0f, 1.0f);
    box.isTrigger = true;
    box.Refresh();
    return object;
  }

  // Starts a search from `start` to `goal` on the enemy's component and records its routes.
  std::shared_ptr<FlankCalculator> Search(const engine::Vec3& start, const engine::Vec3& goal, float range = 200.0f,
                                          float distance = 50.0f, float angle = 80.0f) {
    enemy->transform().SetPosition(start);
    std::shared_ptr<FlankCalculator> calculator =
        FlankCalculator::Create(start, goal, range, distance, angle, FlankMask(), *host);
    listener = calculator->OnCalculateFlank.Connect([this](const Route& route) { routes.push_back(route); });
    return calculator;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // Ticks until the search has ended (or `limit` frames); returns the frames ticked. Frames
  // here take microseconds while a worker thread may take milliseconds to be scheduled, so
  // while the workers rate each frame first gives them the processor for a moment.
  int RunToEnd(const FlankCalculator& calculator, int limit = 5000) {
    int frames = 0;
    while (calculator.Working() && frames < limit) {
      TickGivingWay(calculator);
      ++frames;
    }
    return frames;
  }
  void TickGivingWay(const FlankCalculator& calculator) {
    if (calculator.calculating(0) || calculator.calculating(1))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    world.Tick(1.0 / 60.0);
  }
  // Ticks until the rating workers have been started; false when they were not within `limit`.
  bool RunUntilRating(const FlankCalculator& calculator, int limit = 60) {
    for (int i = 0; i < limit && !calculator.ratingStarted(); ++i) world.Tick(1.0 / 60.0);
    return calculator.ratingStarted();
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
  engine::GameObject* enemy = nullptr;
  SearchHost* host = nullptr;
  std::vector<Route> routes;
  engine::Connection listener;
};

}  // namespace SquadAI::testing
