#pragma once
// A headless world for the weapon presentation components: a gun whose events the tests raise
// by hand, with a model child at a placement of its own, and frames on the fixed step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/ScreenShake.h"
#include "game/player/Weapon.h"

namespace presentation_testing {

constexpr float kStep = 0.02f;  // the world's physics step

// A weapon whose shot does nothing: the tests raise its events themselves.
class TestGun : public Weapon {
 protected:
  void Shoot() override {}
};

// The angle between two rotations, degrees.
inline float DegreesBetween(const engine::Quat& a, const engine::Quat& b) {
  return engine::Angle(a * engine::kForward, b * engine::kForward) +
         engine::Angle(a * engine::kUp, b * engine::kUp);
}

class PresentationTest : public ::testing::Test {
 protected:
  static constexpr engine::Vec3 kModelPosition{0.1f, -0.2f, 0.3f};
  static constexpr engine::Vec3 kModelEuler{0.0f, 10.0f, 0.0f};

  PresentationTest() {
    RegisterPlayerTypes(registry);
    registry.Component<TestGun>("TestGun");
    world.CreateScene("Arena", 1);
    ScreenShake::screenShaker.Reset();
  }
  ~PresentationTest() override { ScreenShake::screenShaker.Reset(); }

  // The gun with its model child, placed at kModelPosition / kModelEuler; `T` is added to the model
  // and `configure` sets it before it starts. Starts everything in a frame without a physics step.
  template <typename T, typename Configure>
  T& OnModel(Configure configure) {
    engine::GameObject& root = world.CreateObject("gun");
    gun = &root.AddComponent<TestGun>();
    gun->fireRate = 0.85f;
    model = &world.CreateObject("Model");
    model->transform().SetParent(&root.transform(), false);
    model->transform().SetLocalPosition(kModelPosition);
    model->transform().SetLocalEulerAngles(kModelEuler);
    T& component = model->AddComponent<T>();
    configure(component);
    world.Tick(0.0);
    return component;
  }
  // Frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Tick(world.time().fixedDelta);
  }
  engine::Transform& Model() const { return model->transform(); }

  engine::TypeRegistry registry;
  engine::World world{registry};
  TestGun* gun = nullptr;
  engine::GameObject* model = nullptr;
};

}  // namespace presentation_testing
