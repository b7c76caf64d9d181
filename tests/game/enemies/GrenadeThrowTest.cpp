// The grenade throw: turn to the target, the "Grenade" animation, the release and its launch.
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/GameMath.h"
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

TEST_F(GrenadeThrowTest, TheThrowTurnsToTheTargetReleasesTheTemplateAndBeyondTwelveUnitsLaunchesAtFourUp) {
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
    const Vec3 v = thrown->velocity();
    if (c.extraForce) {
      EXPECT_FLOAT_EQ(v.y, 4.0f);
      EXPECT_EQ(log.Count("Extra FORCE"), 1);
    } else {
      const engine::Transform& body = l.transform();
      const Vec3 release = body.position() + body.forward() * 1.0f + body.up() * 1.5f + body.right() * 0.3f;
      EXPECT_NEAR(v.y, 3.0f + 10.0f * glm::normalize(c.target - release).y, 1e-3f)
          << "straight up plus the aim's slope down to the target's feet";
      EXPECT_EQ(log.Count("Extra FORCE"), 0);
    }
    EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0.0f, v.z)), glm::normalize(c.target - l.transform().position())),
              0.99f);
    Seconds(0.6);
    EXPECT_FALSE(l.interrupt) << "control goes back after the cooldown";
    for (auto* body : std::vector<engine::RigidBody*>{thrown}) world.DestroyNow(body->gameObject());
    world.DestroyNow(l.gameObject());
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
