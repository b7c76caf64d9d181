// BasicAILocomotion: the requests slide and turn the body directly.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GameMath.h"
#include "game/enemies/BasicAILocomotion.h"
#include "game/enemies/RegisterEnemies.h"

namespace {

using engine::Vec3;

// Steps a bare world at 60 frames a second and checks that requests written straight into the
// component's fields move and turn the body at its speed and turnSpeed. No animator or character
// controller is added, so the expected distances and headings are plain rate times time. Headings
// are degrees about the up axis, positive to the right, in this helper as in the measured angle.
Vec3 Direction(float degreesRight) { return engine::AngleAxis(degreesRight, engine::kUp) * engine::kForward; }

TEST(BasicAILocomotionTest, MovesAtItsSpeedAndFacingItsWayStandsWhileMoreThanFortyFiveOff) {
  struct Case {
    const char* what;
    float off;  // walking direction, degrees right of the body's forward
    bool lookWhereMoving;
    float seconds;
    float expectedHeading;
    float expectedDistance;
  };
  // speed 2, turnSpeed 90.
  for (const Case& c : {Case{"strafe", 90.0f, false, 1.0f, 0.0f, 2.0f},
                        Case{"facing, 30 off: walks while it turns", 30.0f, true, 1.0f, 30.0f, 2.0f},
                        Case{"facing, 90 off: stands until within 45", 90.0f, true, 0.25f, 22.5f, 0.0f}}) {
    SCOPED_TRACE(c.what);
    engine::TypeRegistry registry;
    RegisterEnemyTypes(registry);
    engine::World world{registry};
    world.CreateScene("Arena", 1);
    engine::GameObject& body = world.CreateObject("enemy");
    auto& l = body.AddComponent<BasicAILocomotion>();
    l.speed = 2.0f;
    l.turnSpeed = 90.0f;
    l.move = true;
    l.lookWhereMoving = c.lookWhereMoving;
    l.moveDirection = Direction(c.off);
    world.Tick(1.0 / 60.0);  // start
    const Vec3 start = body.transform().position();
    // Adding a half rounds to whole frames: 0.25 s gives 15. At 90 degrees a second they turn the
    // third case by 22.5, which leaves 67.5, still above 45, so it must not have moved yet.
    for (int i = 0; i < static_cast<int>(c.seconds * 60.0f + 0.5f); ++i) world.Tick(1.0 / 60.0);
    EXPECT_NEAR(gamemath::SignedAngleAboutUp(engine::kForward, body.transform().forward()), c.expectedHeading,
                4.1f);  // the dead band of 4
    EXPECT_NEAR(glm::length(body.transform().position() - start), c.expectedDistance, 0.05f);
  }
}

TEST(BasicAILocomotionTest, ATurnRequestStopsWithinTheDeadBand) {
  engine::TypeRegistry registry;
  RegisterEnemyTypes(registry);
  engine::World world{registry};
  world.CreateScene("Arena", 1);
  engine::GameObject& body = world.CreateObject("enemy");
  auto& l = body.AddComponent<BasicAILocomotion>();
  l.turnSpeed = 720.0f;  // 12 degrees a frame: the last step stops on the heading
  l.turn = true;
  l.lookDirection = Direction(-100.0f);
  // Eight steps of 12 degrees reach -96 and a full ninth would land on -108, outside the band.
  // Thirty frames leave time for a swing back and forth to show.
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60.0);
  const float heading = gamemath::SignedAngleAboutUp(engine::kForward, body.transform().forward());
  EXPECT_NEAR(heading, -100.0f, l.angleThreshold);
}

}  // namespace
