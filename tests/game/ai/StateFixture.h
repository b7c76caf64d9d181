#pragma once
// A headless arena for state behaviours: physics and a navigation mesh of the shared test arena
// (24 x 24 floor, a wall along z = 0 with a gap for x in [4, 6], a raised platform), a player,
// and one enemy with an AIController, an AIStatemachineManager without a machine, a
// NavigationAgent, a muzzle, and a test locomotion that slides the body along moveDirection at
// `speed` units per second. A test starts one state routine on the manager (Run) and steps
// frames; advances are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/RegisterNavigation.h"
#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/MachineConfigurations.h"
#include "game/enemies/EnemyUpdateOrder.h"
#include "game/enemies/LocomotionRequests.h"
#include "tests/engine/navigation/TestArena.h"
#include "tests/game/ai/PerceptionFixture.h"

namespace SquadAI::testing {

// Moves its object in the locomotion stage of the frame: along moveDirection (flattened) at
// `speed` units per second while `move` is set, facing the walking direction at once when
// lookWhereMoving, else facing lookDirection at once while `turn` is set. Records the requests.
class TestLocomotion : public engine::Component, public LocomotionRequests {
 public:
  void SetMove(bool m) override { move = m; }
  void SetMoveDirection(const engine::Vec3& d) override { direction = d; }
  engine::Vec3 MoveDirection() const override { return direction; }
  void SetSpeed(float s) override { speed = s; }
  void SetLookWhereMoving(bool l) override { lookWhereMoving = l; }
  void SetTurn(bool t) override { turn = t; }
  void SetLookDirection(const engine::Vec3& d) override {
    lookDirection = d;
    ++lookDirectionSets;
  }
  void ResetWalkAngle() override { ++walkAngleResets; }
  void SetShootPlayer(bool s) override { shoot = s; }
  void AimAt(engine::Transform&) override { ++aims; }
  bool Interrupted() const override { return interrupt; }
  void ThrowGrenade(engine::Transform* target) override {
    ++grenadeThrows;
    grenadeTarget = target;
  }
  bool MoveOverride() const override { return moveOverride; }

  int UpdateGroup() const override { return EnemyUpdateOrder::kLocomotion; }
  void OnUpdate() override {
    const float dt = static_cast<float>(world().time().frameDelta);
    const engine::Vec3 flat = engine::SafeNormalize(engine::Vec3(direction.x, 0.0f, direction.z));
    if (move && speed > 0.0f) transform().Translate(flat * speed * dt, engine::Space::World);
    if (move && lookWhereMoving) Face(flat);
    else if (turn) Face(lookDirection);
    if (shoot) ++shootingFrames;
    if (navigation) navigation->SetSimulatedPosition(transform().position());
  }

  bool move = false;
  engine::Vec3 direction{0.0f};
  float speed = 0.0f;
  bool lookWhereMoving = false;
  bool turn = false;
  engine::Vec3 lookDirection{0.0f};
  bool shoot = false;
  bool interrupt = false;
  int aims = 0;
  int grenadeThrows = 0;                     // ThrowGrenade requests
  engine::Transform* grenadeTarget = nullptr;  // the last one's target
  bool moveOverride = false;
  int walkAngleResets = 0;
  int shootingFrames = 0;  // locomotion updates run with shoot set
  int lookDirectionSets = 0;
  engine::Ref<engine::NavigationAgent> navigation;

 private:
  void Face(const engine::Vec3& d) {
    const engine::Vec3 flat(d.x, 0.0f, d.z);
    if (glm::length(flat) > 1e-4f) transform().SetRotation(engine::LookRotation(glm::normalize(flat)));
  }
};

// Builds no machine, so the manager runs only the routine a test starts.
class NoMachines : public MachineConfigurations {
 public:
  std::unique_ptr<AIStatemachine> Build(MachineConfiguration, AIStatemachineManager&) const override { return nullptr; }
};

class StateTest : public PerceptionTest {
 protected:
  StateTest() {
    engine::RegisterNavigationTypes(registry);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    navigation_ = std::make_unique<engine::NavigationSystem>(
        world, std::filesystem::temp_directory_path() / ("sf_states_" + std::string(info->name())));
    navigation_->SetMesh(engine::testing::ArenaMesh());
    // The arena's solid geometry for rays: floor and the wall with its gap.
    Wall({0.0f, -0.25f, 0.0f}, {24.0f, 0.5f, 24.0f});
    Wall({-4.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 2.0f * engine::testing::kWallHalfThickness});
    Wall({9.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 2.0f * engine::testing::kWallHalfThickness});
    PlacePlayer({0.0f, 0.0f, 8.0f});
  }

  // The enemy at `position` facing `forward`, created in the frame run here (its controller and
  // manager have started; the manager has no machine).
  AIStatemachineManager& SpawnEnemy(const engine::Vec3& position, const engine::Vec3& forward = engine::kForward) {
    engine::GameObject& body = world.CreateObject("enemy");
    body.SetTag("Enemy");
    body.SetLayer(kEnemyLayer);
    body.transform().SetPositionAndRotation(position, engine::LookRotation(forward));
    body.SetActive(false);
    engine::GameObject& muzzle = world.CreateObject("muzzle", &body);
    muzzle.transform().SetLocalPosition({0.0f, 1.5f, 0.5f});
    auto& agent = body.AddComponent<engine::NavigationAgent>();
    locomotion = &body.AddComponent<TestLocomotion>();
    locomotion->navigation = &agent;
    controller = &body.AddComponent<AIController>();
    controller->visionMask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kPlayerLayer)};
    controller->components.navigation = &agent;
    controller->components.aiObject = &body;
    controller->components.locomotion = locomotion;
    controller->components.weaponSpawner = &muzzle.transform();
    manager = &body.AddComponent<AIStatemachineManager>();
    manager->controller = controller;
    manager->configurations = &noMachines_;
    controller->stateMachine = manager;
    body.SetActive(true);
    squad->AISquad.emplace_back(controller);
    enemy = &body;
    Frame();
    advanceConnection_ = Components().OnAdvance.Connect([this] { ++advances; });
    return *manager;
  }

  // Starts `routine` on the enemy's manager (its first step runs now).
  void Run(engine::Routine routine) { manager->StartRoutine(std::move(routine)); }
  // Stops every routine on the manager, as leaving a state does.
  void StopStates() { manager->StopAllRoutines(); }
  // Steps frames until `done` holds after a frame or `limit` frames ran; true when it held.
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  // Switches the controller's perception off, so a test writes the blackboard itself.
  void HoldPerception() { controller->SetEnabled(false); }

  AIBlackboard& Board() { return *controller->Blackboard(); }
  ComponentBlackboard& Components() { return controller->components; }
  engine::Vec3 EnemyPosition() const { return enemy->transform().position(); }
  // Horizontal distance from the enemy to `p`.
  float FlatDistanceTo(const engine::Vec3& p) const {
    const engine::Vec3 e = EnemyPosition();
    return glm::length(glm::vec2(e.x - p.x, e.z - p.z));
  }

  engine::GameObject* enemy = nullptr;
  AIController* controller = nullptr;
  AIStatemachineManager* manager = nullptr;
  TestLocomotion* locomotion = nullptr;
  int advances = 0;  // ComponentBlackboard::AdvanceState calls since the enemy was made

 private:
  std::unique_ptr<engine::NavigationSystem> navigation_;
  NoMachines noMachines_;
  engine::Connection advanceConnection_;
};

}  // namespace SquadAI::testing
