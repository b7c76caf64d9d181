// Offscreen pictures of hits in a shipped arena, kept in the test output (shots/player/): an
// enemy in the player's view, a shot of the player's gun flashing its shield, one on its health
// once the shield is down (the hit flash and swell), and its dead body toppled by the killing
// blow.
#include <gtest/gtest.h>

#include <vector>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "ShippedRun.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSystem.h"
#include "game/common/GamePrefs.h"
#include "game/economy/MenuAds.h"
#include "game/enemies/FlashOnHit.h"
#include "game/player/DeadBody.h"
#include "game/player/EnemyHealth.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerWeaponInput.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "player";

class HitsShotsTest : public ::testing::Test {
 protected:
  HitsShotsTest() : driver(GameStack::Display::Offscreen, "hits-health-shots") {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
  }
  void Shot(const std::string& name, int minColours) { ExpectShot(*driver.game(), kShots, name, minColours); }
  // Turns the player's camera towards `target`.
  void LookAt(engine::Vec3 target) {
    engine::GameObject* player = SessionManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->children().empty());
    engine::Transform& eye = player->children().front()->transform();  // the first-person camera
    eye.SetRotation(engine::LookRotation(target - eye.position()));
  }

  GameDriver driver;
};

TEST_F(HitsShotsTest, AnEnemyInViewAShieldHitAHealthHitAndItsDeadBodyAfterTheKillingBlow) {
  engine::World& world = driver.world();
  ASSERT_NO_FATAL_FAILURE(StartRun(driver, 1, "Facility"));
  ASSERT_TRUE(driver.Until([&] { return world.FindFirst<RoundStartSequence>() == nullptr; }, 12.0))
      << "the round-start captions are gone";
  // A Pusher four metres in front of the player's start (the start faces the open middle of the
  // arena), spawned from its shipped template.
  engine::GameObject* player = SessionManager::GetPlayer();
  ASSERT_NE(player, nullptr);
  engine::Vec3 ahead = player->transform().forward();
  ahead.y = 0.0f;
  const engine::Vec3 at = player->transform().position() + engine::SafeNormalize(ahead) * 4.0f;
  engine::GameObject* pusher = engine::ContentLibrary::Current()->LoadTemplate("templates/enemies/Pusher");
  ASSERT_NE(pusher, nullptr);
  engine::GameObject* spawned = world.Spawn(*pusher, engine::Pose{at, engine::LookRotation(-ahead)});
  ASSERT_NE(spawned, nullptr);
  EnemyHealth* enemy = spawned->GetComponent<EnemyHealth>();
  ASSERT_NE(enemy, nullptr);
  driver.Frames(3);
  LookAt(enemy->transform().position() + engine::Vec3(0, 0.9f, 0));
  driver.Frames(1);
  Shot("EnemyInView", 300);

  // A shot of the held pistol on the Pusher's shield: the robot flashes in the shield's colour.
  engine::GameObject* camera = player->children().front().get();
  HitscanGun* gun = camera->GetComponentInChildren<HitscanGun>();
  ASSERT_NE(gun, nullptr) << "the player holds a gun";
  // The test pulls the trigger itself: the gun's input would pass the idle fire button over it.
  gun->GetComponent<PlayerWeaponInput>()->SetEnabled(false);
  FlashOnHit* flash = spawned->GetComponent<FlashOnHit>();
  ASSERT_NE(flash, nullptr);
  const float shield = enemy->curShield;
  int shieldHits = 0;
  engine::Connection heard = enemy->OnHitShield.Connect([&] { ++shieldHits; });
  gun->shooting = true;
  driver.Frames(1);
  gun->shooting = false;
  EXPECT_EQ(shieldHits, 1);
  EXPECT_FLOAT_EQ(enemy->curShield, shield - gun->damage.amount);
  EXPECT_FLOAT_EQ(enemy->currentHealth, enemy->maxHealth) << "the shield took it all";
  for (const auto& slot : flash->meshRenderer->materials) EXPECT_EQ(slot, flash->flashMaterial);
  Shot("ShieldHit", 300);
  driver.Frames(6);
  EXPECT_EQ(flash->meshRenderer->materials, flash->normalMaterials) << "the flash is over";

  // With the shield broken, a pistol shot reaches health: the robot flashes white-hot and swells.
  enemy->TakeDamage(Damage(enemy->curShield, DamageSource::Player, DamageType::LightBullet));
  enemy->shieldRechargeTime = 1e9;  // the shield stays down for the shot
  driver.Frames(10);  // the pistol's 0.22 s between shots, counted from the shield shot
  ASSERT_FLOAT_EQ(enemy->curShield, 0.0f);
  LookAt(enemy->transform().position() + engine::Vec3(0, 0.9f, 0));
  const engine::Vec3 ownScale = flash->normalScale;
  int healthHits = 0;
  engine::Connection hurt = enemy->OnDamage.Connect([&](const Damage&) { ++healthHits; });
  gun->shooting = true;
  driver.Frames(1);
  gun->shooting = false;
  EXPECT_EQ(healthHits, 1);
  EXPECT_LT(enemy->currentHealth, enemy->maxHealth);
  for (const auto& slot : flash->meshRenderer->materials) EXPECT_EQ(slot, flash->secondaryFlash);
  EXPECT_EQ(flash->meshRenderer->transform().localScale(), ownScale * flash->hitScale);
  Shot("HealthHit", 300);
  driver.Frames(8);
  EXPECT_EQ(flash->meshRenderer->materials, flash->normalMaterials);
  EXPECT_EQ(flash->meshRenderer->transform().localScale(), ownScale);

  // The killing blow, from the player's side: the body topples away and settles.
  engine::Vec3 away = enemy->transform().position() - player->transform().position();
  const engine::Vec3 stood = enemy->transform().position();
  away.y = 0.0f;
  Damage blow(enemy->curShield + enemy->currentHealth, DamageSource::Player, DamageType::HeavyBullet);
  blow.pushForce = engine::SafeNormalize(away) * (enemy->enemyBodyTemplate->mainBody->mass * 2.5f / 0.02f);
  enemy->TakeDamage(blow);
  std::vector<DeadBody*> bodies;
  world.FindAll(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  engine::Ref<DeadBody> body(bodies[0]);
  driver.Seconds(2.0);
  ASSERT_TRUE(body);
  LookAt(body->transform().position() + engine::Vec3(0, 0.3f, 0));
  driver.Frames(1);
  Shot("DeadBody", 300);
  EXPECT_GT(glm::distance(body->transform().position(), stood), 0.3f) << "pushed from where the enemy stood";
  EXPECT_GT(engine::Angle(body->transform().up(), engine::kUp), 30.0f) << "toppled";
  SessionManager::SessionInstance->KillSessionManager();
  driver.Frames(2);
}

}  // namespace
}  // namespace app_testing
