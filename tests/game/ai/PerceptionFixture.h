#pragma once
// A headless arena with physics for enemy perception: a player capsule, a squad manager,
// enemies that see the Default and Player layers, walls, and frames stepped until a given
// phase of the ten-frame perception cycle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysics.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/RegisterAi.h"
#include "game/session/RegisterSession.h"

namespace SquadAI::testing {

constexpr int kDefaultLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kGlassLayer = 10;  // seen through: not in the enemies' vision mask
constexpr double kFrame = 1.0 / 60.0;

class PerceptionTest : public ::testing::Test {
 protected:
  PerceptionTest() {
    engine::RegisterPhysicsTypes(registry);
    RegisterSessionTypes(registry);
    RegisterAiTypes(registry);
    world.CreateScene("Arena", 1);
    player = &world.CreateObject("player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->SetActive(false);
    auto& capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule.center = engine::Vec3(0.0f, 1.0f, 0.0f);
    capsule.radius = 0.4f;
    capsule.height = 2.0f;
    player->SetActive(true);
    squad = &world.CreateObject("squad").AddComponent<AIManager>();
    squad->player = player;
  }

  // An enemy standing at `position` facing `forward`, in the squad; with a character capsule
  // when `withBody` (trigger volumes report capsules).
  AIController& Enemy(const engine::Vec3& position, const engine::Vec3& forward = engine::kForward,
                      bool withBody = false) {
    engine::GameObject& body = world.CreateObject("enemy");
    body.SetTag("Enemy");
    body.SetLayer(kEnemyLayer);
    body.transform().SetPositionAndRotation(position, engine::LookRotation(forward));
    body.SetActive(false);
    if (withBody) {
      auto& capsule = body.AddComponent<engine::CharacterController>();
      capsule.center = engine::Vec3(0.0f, 0.9f, 0.0f);
      capsule.radius = 0.4f;
      capsule.height = 1.8f;
    }
    auto& controller = body.AddComponent<AIController>();
    controller.visionMask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kPlayerLayer) | (1u << kEnemyLayer)};
    body.SetActive(true);
    squad->AISquad.emplace_back(&controller);
    return controller;
  }
  // A solid box centred at `center` with full extents `size`.
  engine::GameObject& Wall(const engine::Vec3& center, const engine::Vec3& size, int layer = kDefaultLayer) {
    engine::GameObject& wall = world.CreateObject("wall");
    wall.SetLayer(layer);
    wall.transform().SetPosition(center);
    wall.SetActive(false);
    wall.AddComponent<engine::BoxCollider>().size = size;
    wall.SetActive(true);
    walls_.emplace_back(&wall);
    return wall;
  }
  // Destroys every wall made so far (at the end of the next frame).
  void ClearWalls() {
    for (auto& wall : walls_)
      if (wall) world.Destroy(wall.get());
    walls_.clear();
  }
  CoverPoint& Cover(const engine::Vec3& position, bool seesPlayer) {
    engine::GameObject& object = world.CreateObject("cover");
    object.SetTag("Cover");
    object.transform().SetPosition(position);
    CoverPoint& point = object.AddComponent<CoverPoint>();
    point.canSeePlayer = seesPlayer;
    return point;
  }
  void PlacePlayer(const engine::Vec3& position) { player->transform().SetPosition(position); }

  void Frame() { world.Tick(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Steps frames until the frame just run had `phase` as its frame count modulo 10.
  void UntilPhase(int phase) {
    do Frame();
    while (Cycle() != phase);
  }
  int Cycle() const { return static_cast<int>(world.time().frameCount % AIController::kPerceptionCycle); }
  double Now() const { return world.time().time; }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
  engine::GameObject* player = nullptr;
  AIManager* squad = nullptr;

 private:
  std::vector<engine::Ref<engine::GameObject>> walls_;
};

}  // namespace SquadAI::testing
