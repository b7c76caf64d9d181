// The grenade throw: turn to the target, the "Grenade" animation, the release and its launch.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/GameMath.h"
#include "game/enemies/GrenadeLaunch.h"
#include "tests/game/enemies/LocomotionFixture.h"

namespace enemies_testing {
namespace {

using engine::Vec3;

class GrenadeThrowTest : public LocomotionTest {
 protected:
  GrenadeThrowTest() {
    grenade = world.CreateDetachedObject("grenade");
    grenade->AddComponent<engine::SphereCollider>().radius = 0.05f;
    grenade->AddComponent<engine::RigidBody>().useGravity = false;  // the launch velocity stays readable
  }
  // Throws at the player standing at `target` and runs until the grenade is out or 10 s pass.
  engine::RigidBody* Throw(AnimatedLocomotion& l, Vec3 target) {
    player->transform().SetPosition(target);
    l.grenadeTemplate = grenade->GetComponent<engine::RigidBody>();
    l.grenadeOffset = Vec3(0.3f, 1.5f, 1.0f);
    l.grenadeForce = engine::Vec2(10.0f, 3.0f);
    l.grenadeDelay = 0.4f;
    l.grenadeCooldown = 0.5f;
    l.ThrowGrenade(&player->transform());
    for (int i = 0; i < 600; ++i) {
      Frames(1);
      std::vector<engine::RigidBody*> bodies;
      world.FindAll(bodies);
      if (!bodies.empty()) return bodies.front();
    }
    return nullptr;
  }

  std::unique_ptr<engine::GameObject> grenade;
};

TEST_F(GrenadeThrowTest, TheThrowTurnsToTheTargetReleasesTheTemplateAndBeyondTwelveUnitsLogsExtraForce) {
  struct Case {
    Vec3 target;
    bool extraForce;
  };
  for (const Case& c : {Case{Vec3(8.0f, 0.0f, 0.0f), false},     // to the right, 8 units
                        Case{Vec3(-2.0f, 0.0f, -11.0f), false},  // behind, within 12
                        Case{Vec3(0.0f, 0.0f, 20.0f), true}}) {  // ahead, 20 units
    SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.z);
    AnimatedLocomotion& l = Enemy();
    engine::LogCapture log;
    engine::RigidBody* thrown = Throw(l, c.target);
    ASSERT_NE(thrown, nullptr);
    EXPECT_TRUE(l.interrupt) << "the cooldown still runs";
    const float toTarget = gamemath::SignedAngleAboutUp(l.transform().forward(), c.target - l.transform().position());
    EXPECT_LE(toTarget, 2.0f);
    EXPECT_GE(toTarget, -22.0f) << "the target ends 0 to 20 degrees to the left";
    EXPECT_EQ(l.anim->player()->currentStateName(), "Throw");
    EXPECT_EQ(log.Count("Extra FORCE"), c.extraForce ? 1 : 0);
    const Vec3 v = thrown->velocity();
    // Without gravity or drag the solved launch is the strongest one, at the slope 3 over 10.
    EXPECT_NEAR(glm::length(v), glm::length(engine::Vec2(10.0f, 3.0f)), 1e-3f);
    EXPECT_NEAR(v.y / glm::length(engine::Vec2(v.x, v.z)), 0.3f, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0.0f, v.z)), glm::normalize(c.target - l.transform().position())),
              0.99f);
    Seconds(0.6);
    EXPECT_FALSE(l.interrupt) << "control goes back after the cooldown";
    for (auto* body : std::vector<engine::RigidBody*>{thrown}) world.DestroyNow(body->gameObject());
    world.DestroyNow(l.gameObject());
  }
}

// The shipped throw ([22, 10], a body with gravity and drag 0.4 like the shipped grenade) comes
// down at the player's feet across the squad's throwing range, and falls short beyond its reach.
TEST_F(GrenadeThrowTest, TheGrenadeLandsAtTheTargetFromSevenToTwentyFiveUnits) {
  engine::RigidBody& template_ = *grenade->GetComponent<engine::RigidBody>();
  template_.useGravity = true;
  template_.drag = 0.4f;
  struct Case {
    float distance;
    float tolerance;  // of the landing from the target
  };
  for (const Case& c : {Case{7.0f, 1.5f}, Case{12.0f, 1.5f}, Case{18.0f, 1.5f}, Case{25.0f, 1.5f}, Case{60.0f, -1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " units");
    AnimatedLocomotion& l = Enemy();
    const Vec3 target = engine::Vec3(0.6f, 0.0f, 0.8f) * c.distance;
    player->transform().SetPosition(target);
    l.grenadeTemplate = &template_;
    l.grenadeOffset = Vec3(0.25f, 1.6f, 0.6f);
    l.grenadeForce = engine::Vec2(22.0f, 10.0f);
    l.ThrowGrenade(&player->transform());
    engine::RigidBody* thrown = nullptr;
    std::optional<Vec3> landing;
    for (int i = 0; i < 10 * 60 && !landing; ++i) {
      Frames(1);
      std::vector<engine::RigidBody*> bodies;
      world.FindAll(bodies);
      if (!thrown && !bodies.empty()) thrown = bodies.front();
      // First touch of the floor (top at 0): the ball's centre within its radius of it.
      if (thrown && thrown->transform().position().y <= 0.05f + 0.05f) landing = thrown->transform().position();
    }
    ASSERT_NE(thrown, nullptr);
    ASSERT_TRUE(landing.has_value()) << "it came down";
    const float miss = glm::length(engine::Vec2(landing->x - target.x, landing->z - target.z));
    if (c.tolerance > 0.0f) {
      EXPECT_LT(miss, c.tolerance);
    } else {
      const float carried = glm::length(engine::Vec2(landing->x, landing->z));
      EXPECT_LT(carried, c.distance - 10.0f) << "beyond the strongest throw it falls short";
      EXPECT_GT(carried, 25.0f) << "at the strongest throw";
    }
    world.DestroyNow(thrown->gameObject());
    world.DestroyNow(l.gameObject());
  }
}

// Degenerate launches stay finite: no horizontal distance, no speed, a target out of reach above.
TEST(GrenadeLaunchTest, DegenerateTargetsGiveFiniteLaunches) {
  const GrenadeFlight flight{Vec3(0.0f, -9.81f, 0.0f), 0.4f, 0.02f};
  struct Case {
    Vec3 to;
    float maxSpeed;
  };
  for (const Case& c : {Case{Vec3(0.0f, -1.0f, 0.0f), 20.0f}, Case{Vec3(5.0f, 0.0f, 0.0f), 0.0f},
                        Case{Vec3(5.0f, 0.0f, 0.0f), std::nanf("")}, Case{Vec3(2.0f, 100.0f, 0.0f), 20.0f}}) {
    const Vec3 v = SolveGrenadeLaunch(Vec3(0.0f), c.to, 24.0f, c.maxSpeed, flight);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_LE(glm::length(v), std::isfinite(c.maxSpeed) ? c.maxSpeed + 1e-3f : 1e-3f);
  }
}

TEST_F(GrenadeThrowTest, WhileThrowingRequestsAreIgnoredAndTheAimIsCleared) {
  AnimatedLocomotion& l = Enemy();
  l.move = true;
  l.moveDirection = Vec3(1.0f, 0.0f, 0.0f);
  l.speed = 3.0f;
  l.shootPlayer = true;
  l.AimAt(&player->transform());
  player->transform().SetPosition(Vec3(0.0f, 0.0f, 6.0f));
  l.ThrowGrenade(&player->transform());
  const Vec3 start = l.transform().position();
  for (int i = 0; i < 20; ++i) {
    l.AimAt(&player->transform());
    Frames(1);
    EXPECT_FALSE(l.weapon->shooting);
    EXPECT_EQ(l.aim->target.get(), nullptr);
  }
  EXPECT_LT(glm::length(l.transform().position() - start), 0.05f) << "the walk request waits";
}

}  // namespace
}  // namespace enemies_testing
