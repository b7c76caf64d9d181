// An offscreen picture of a grenade's explosion in a shipped arena, kept in the test output
// (shots/player/): the shipped enemy grenade bursts in front of the player, hurts him through
// the open air and throws a dead body beside it.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "ShippedRun.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/RigidBody.h"
#include "game/common/GamePrefs.h"
#include "game/economy/MenuAds.h"
#include "game/player/DeadBody.h"
#include "game/player/Explosion.h"
#include "game/player/PlayerHealth.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "player";

class ExplosionShotsTest : public ::testing::Test {
 protected:
  ExplosionShotsTest() : driver(GameStack::Display::Offscreen, "explosion-shots") {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
  }
  engine::GameObject* Spawn(const std::string& path, const engine::Vec3& at) {
    engine::GameObject* templ = engine::ContentLibrary::Current()->LoadTemplate(path);
    EXPECT_NE(templ, nullptr) << path;
    return templ ? driver.world().Spawn(*templ, engine::Pose{at, engine::Quat(1, 0, 0, 0)}) : nullptr;
  }

  GameDriver driver;
};

TEST_F(ExplosionShotsTest, AGrenadeBurstsBeforeThePlayerHurtsHimAndThrowsADeadBody) {
  engine::World& world = driver.world();
  ASSERT_NO_FATAL_FAILURE(StartRun(driver, 1, "Facility"));
  ASSERT_TRUE(driver.Until([&] { return world.FindFirst<RoundStartSequence>() == nullptr; }, 12.0));
  engine::GameObject* player = SessionManager::GetPlayer();
  ASSERT_NE(player, nullptr);
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);

  // A dead body and, beside it, a grenade dropped 4 m in front of the player (the start faces
  // the open middle of the arena).
  engine::Vec3 ahead = player->transform().forward();
  ahead.y = 0.0f;
  ahead = engine::SafeNormalize(ahead);
  const engine::Vec3 side = glm::cross(engine::kUp, ahead);
  const engine::Vec3 ground = player->transform().position() + ahead * 4.0f;
  engine::GameObject* body = Spawn("templates/bodies/DefenderBody", ground + side * 1.5f);
  ASSERT_NE(body, nullptr);
  engine::Ref<engine::RigidBody> bodyPhysics = body->GetComponent<engine::RigidBody>();
  driver.Seconds(1.5);  // the body settles
  ASSERT_TRUE(bodyPhysics);
  const engine::Vec3 bodyAt = bodyPhysics->transform().position();
  const float before = health->currentHealth;
  ASSERT_NE(Spawn("templates/weapons/enemy/Grenade", ground + engine::Vec3(0.0f, 0.3f, 0.0f)), nullptr);

  // The fuse burns 2.5 s, then the explosion acts in the frame it starts.
  ASSERT_TRUE(driver.Until([&] { return world.FindFirst<Explosion>() != nullptr; }, 4.0));
  engine::Ref<Explosion> blast = world.FindFirst<Explosion>();
  driver.Frames(6);  // the flash fades into the fireball
  EXPECT_LT(health->currentHealth, before) << "hurt from 4 m through the open air";
  ExpectShot(*driver.game(), kShots, "GrenadeExplosion", 300);
  driver.Seconds(1.0);
  ASSERT_TRUE(bodyPhysics);
  EXPECT_GT(glm::distance(bodyPhysics->transform().position(), bodyAt), 0.5f) << "the dead body was thrown";
  driver.Seconds(2.0);
  EXPECT_FALSE(blast) << "the explosion is gone after its timeout";
  SessionManager::SessionInstance->KillSessionManager();
  driver.Frames(2);
}

}  // namespace
}  // namespace app_testing
