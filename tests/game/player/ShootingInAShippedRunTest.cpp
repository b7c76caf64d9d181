// The road of one shot in a shipped run, headless: a test-side player aims the held gun at each
// living enemy and holds its trigger (the weapon's own `shooting` flag) until the round clears.
// Every kill pays its worth at the kill multiplier the rules give, leaves a dead body pushed along
// the shot, the level clears, the round-end shop sells the two ammunition perks and the next
// round's starting guns carry them; then an enemy's own gun shoots the player dead and the run
// ends in the post-game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/common/GamePrefs.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/economy/CashManager.h"
#include "game/economy/MenuAds.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/PowerupManager.h"
#include "game/player/AmmoModule.h"
#include "game/player/DeadBody.h"
#include "game/player/EnemyHealth.h"
#include "game/player/HitscanGun.h"
#include "game/input/InputMethod.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerManager.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

constexpr int kFacility = 1;
constexpr std::uint32_t kLevelMask = 1u;       // the Default layer: floors, walls, cover
constexpr std::uint32_t kEnemyMask = 1u << 9;  // the Enemy layer
const engine::Vec3 kChest(0.0f, 1.2f, 0.0f);
const engine::Vec3 kEye(0.0f, 1.6f, 0.0f);

// One paid kill as the cash manager reported it.
struct Kill {
  int gain;                             // cash the kill paid
  int worth;                            // the enemy's cash worth
  float raw;                            // the raw multiplier the kill was paid at
  double time;                          // game time of the kill
  std::size_t bodiesBefore;             // dead bodies in the level before it
  engine::Vec3 shot;                    // horizontal direction of the shot that killed
  engine::Ref<engine::RigidBody> body;  // the dead body it left
  std::int64_t frame = 0;               // the frame of the kill
};

class ShootingInAShippedRunTest : public ::testing::Test {
 protected:
  ShootingInAShippedRunTest() : driver(GameStack::Display::Headless, "weapons-run") {
    engine::SetConsoleLogging(false);
  }
  ~ShootingInAShippedRunTest() override { engine::SetConsoleLogging(true); }

  engine::GameObject* Player() { return SessionManager::GetPlayer(); }
  engine::GameObject* Camera() { return driver.world().FindWithTag("MainCamera"); }
  std::size_t Bodies() {
    std::vector<DeadBody*> bodies;
    driver.world().FindAll(bodies);
    return bodies.size();
  }

  // Moves `shooter` (whose eyes are kEye above its feet) to a spot on the floor 5 to 9 units from
  // `target`, clear of the level and with a clear line from its eyes to the target's chest.
  bool StandInSight(engine::GameObject& shooter, const engine::Vec3& target) {
    engine::PhysicsSystem& physics = *engine::PhysicsSystem::Of(driver.world());
    engine::Collider* room[4];
    for (float distance : {6.0f, 8.5f, 5.0f}) {
      for (int step = 0; step < 16; ++step) {
        const float angle = glm::radians(22.5f * static_cast<float>(step));
        const engine::Vec3 spot = target + engine::Vec3(std::sin(angle), 0.0f, std::cos(angle)) * distance;
        const auto floor = physics.Raycast(spot + engine::Vec3(0, 1.0f, 0), engine::Vec3(0, -1, 0), 2.0f,
                                           engine::LayerMask{kLevelMask});
        if (!floor || std::abs(floor->point.y - target.y) > 0.3f) continue;
        if (physics
                .OverlapSphere(floor->point + engine::Vec3(0, 0.9f, 0), 0.6f,
                               engine::LayerMask{kLevelMask | kEnemyMask}, room)
                .found)
          continue;
        if (physics.LineTest(floor->point + kEye, target + kChest, engine::LayerMask{kLevelMask})) continue;
        shooter.transform().SetPosition(floor->point);
        return true;
      }
    }
    return false;
  }

  engine::LogCapture log;
  GameDriver driver;
};

TEST_F(ShootingInAShippedRunTest, TheGunsKillTheRoundPayingEachKillAndAnEnemyGunEndsTheRun) {
  ASSERT_NE(driver.game(), nullptr);
  engine::World& world = driver.world();
  ASSERT_NO_FATAL_FAILURE(StartRun(driver, kFacility, "Facility"));
  // Kills in quick succession raise the multiplier: the waves come without pauses.
  ReleaseWavesWithoutPauses(world);
  engine::GameObject* player = Player();
  ASSERT_NE(player, nullptr);
  HitscanGun* gun = Camera()->GetComponentInChildren<HitscanGun>();
  ASSERT_NE(gun, nullptr) << "the player holds a gun";
  // The test holds the trigger through the player's input record, which the weapon's input
  // passes on; the input source, which would write the devices' state over it, is off.
  player->GetComponent<InputSystem::InputMethod>()->SetEnabled(false);
  InputSystem::PlayerInputClass& record = *player->GetComponent<PlayerManager>()->PlayerInputState();
  EXPECT_EQ(gun->thisWeapon, WeaponNames::Pistol);
  ASSERT_NE(CashManager::CashSystem.get(), nullptr);
  const float decay = CashManager::CashSystem->multiplierDecreaseRate;

  // ---- Round 1: aim at each living enemy and hold the trigger until the level clears ----
  std::vector<Kill> kills;
  engine::Vec3 lastShot(0.0f, 0.0f, 1.0f);
  engine::Connection paying = CashManager::OnGainScore.Connect([&](int gain) {
    // Raised inside the kill's payment, before the multiplier rises.
    kills.push_back(Kill{gain, 0, CashManager::CashSystem->currentMultiplier, world.time().time, Bodies(), lastShot});
  });
  std::vector<engine::Connection> deaths;
  std::set<std::int64_t> watched;  // instance ids of the enemies seen
  engine::Ref<EnemyHealth> target;
  int shotsFired = 0;
  engine::Connection counting = gun->OnShoot.Connect([&] { ++shotsFired; });
  std::size_t checkedBodies = 0;
  int pushedAlong = 0;
  // Two frames after a kill (one of them holds a 0.02 s physics step) its body moves along the shot.
  auto checkPushes = [&] {
    for (; checkedBodies < kills.size() && kills[checkedBodies].frame > 0 &&
           kills[checkedBodies].frame + 2 <= world.time().frameCount;
         ++checkedBodies)
      if (const engine::RigidBody* body = kills[checkedBodies].body.get())
        pushedAlong += glm::dot(body->velocity(), kills[checkedBodies].shot) > 1.0f ? 1 : 0;
  };
  const bool cleared =
      driver.Until([&] { return world.FindFirst<ContinueMenu>() != nullptr; }, 150.0,
                   [&] {
                     checkPushes();
                     // Round one follows the shots at enemies that stand where they spawn: each
                     // enemy's state machine manager is switched off the frame it appears.
                     std::vector<SquadAI::AIStatemachineManager*> machines;
                     world.FindAll(machines);
                     for (SquadAI::AIStatemachineManager* machine : machines)
                       if (machine->enabled()) {
                         machine->StopAllRoutines();
                         machine->SetEnabled(false);
                       }
                     std::vector<EnemyHealth*> enemies;
                     world.FindAll(enemies);
                     for (EnemyHealth* enemy : enemies)
                       if (watched.insert(enemy->gameObject().instanceId()).second) {
                         // Raised after the payment and the body's spawn: the newest body is this kill's.
                         deaths.push_back(enemy->OnDie.Connect([&, worth = enemy->cashWorth](const Damage&) {
                           if (kills.empty()) return;
                           kills.back().worth = worth;
                           kills.back().frame = world.time().frameCount;
                           std::vector<DeadBody*> bodies;
                           world.FindAll(bodies);
                           if (bodies.size() > kills.back().bodiesBefore) kills.back().body = bodies.back()->mainBody;
                         }));
                       }
                     if (!target || !target->alive()) {
                       target.Reset();
                       for (EnemyHealth* enemy : enemies)
                         if (enemy->alive() && StandInSight(*player, enemy->transform().position())) {
                           target = enemy;
                           break;
                         }
                     }
                     if (!target) {
                       record.SetShoot(false);
                       return;
                     }
                     engine::Transform& eye = Camera()->transform();
                     eye.LookAt(target->transform().position() + kChest);
                     lastShot = engine::SafeNormalize(engine::Vec3(eye.forward().x, 0.0f, eye.forward().z));
                     record.SetShoot(true);
                     // No pickups yet: keep the reserve from running dry over a whole round.
                     if (gun->AmmoLeft() < gun->clipSize) gun->ammunition->SetAmmo(gun->AmmoLeft() + 48, true);
                   });
  ASSERT_TRUE(cleared) << "the level clears once every wave is out and shot dead";
  record.SetShoot(false);
  driver.Frames(2);  // the last kill's body has had its push
  checkPushes();
  paying.Disconnect();

  ASSERT_GE(kills.size(), 4u);
  EXPECT_EQ(kills.size(), watched.size()) << "every enemy of the round was shot dead and paid once";
  EXPECT_GT(shotsFired, static_cast<int>(kills.size())) << "kills took shots of the gun";
  int cash = 0;
  float raw = kills.front().raw;  // the raw multiplier as the rules carry it from kill to kill
  bool paidMore = false;
  for (std::size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    const Kill& kill = kills[i];
    ASSERT_GT(kill.worth, 0);
    const int shown = engine::RoundToInt(std::min(kill.raw, 3.0f));
    EXPECT_EQ(kill.gain, kill.worth * shown) << "worth x the shown multiplier at the kill";
    if (i > 0) {
      // Held for a second after each kill, then falling at the decrease rate to 1.4.
      const double falling = std::max(0.0, kill.time - kills[i - 1].time - 1.0);
      const float expected = std::max(1.4f, raw - decay * static_cast<float>(falling));
      EXPECT_NEAR(kill.raw, expected, decay / 30.0f + 1e-4f) << "the multiplier follows its rise and decay";
    }
    raw = std::min(kill.raw + 1.0f, 3.3f);
    paidMore = paidMore || shown > 1;
    cash += kill.gain;
  }
  EXPECT_TRUE(paidMore) << "quick kills raise the multiplier";
  EXPECT_EQ(CashManager::Cash(), cash);

  // Every kill left a body, pushed along the shot that killed.
  std::vector<DeadBody*> bodies;
  world.FindAll(bodies);
  EXPECT_EQ(bodies.size(), kills.size()) << "the bodies stay in the level";
  for (std::size_t i = 0; i < kills.size(); ++i) {
    EXPECT_EQ(kills[i].bodiesBefore, i) << "one body per kill";
    EXPECT_TRUE(kills[i].body) << "kill " << i << " left a body";
  }
  EXPECT_EQ(pushedAlong, static_cast<int>(kills.size())) << "each killing shot pushed its body";

  // ---- The shop sells the two ammunition perks; the next round's starting guns read them ----
  driver.Frames(2);  // the offers have their prices
  std::vector<PowerupItem*> offers;
  world.FindAll(offers);
  // An Easy first round pays for one of them; the test adds what the second costs beyond that.
  int price = 0;
  for (const PowerupItem* offer : offers)
    if (offer->powerup == Powerups::ExtendedMag || offer->powerup == Powerups::ExtraAmmo) price += offer->cost;
  int largest = 0;
  for (const PowerupItem* offer : offers)
    if (offer->powerup == Powerups::ExtendedMag || offer->powerup == Powerups::ExtraAmmo)
      largest = std::max(largest, offer->cost);
  ASSERT_GE(CashManager::Cash(), price - largest) << "round one paid for the cheaper one";
  if (CashManager::Cash() < price) CashManager::AddCash(price - CashManager::Cash());
  int bought = 0;
  for (PowerupItem* offer : offers)
    if (offer->powerup == Powerups::ExtendedMag || offer->powerup == Powerups::ExtraAmmo) {
      ASSERT_LE(offer->cost, CashManager::Cash());
      offer->Buy();  // what its buy button calls
      ++bought;
    }
  ASSERT_EQ(bought, 2);
  EXPECT_TRUE(PowerupManager::GetPowerupStatus(Powerups::ExtendedMag));
  EXPECT_TRUE(PowerupManager::GetPowerupStatus(Powerups::ExtraAmmo));
  const int plainClip = gun->clipSize;

  // ---- The next round starts ----
  ASSERT_TRUE(driver.Press("ContinuePressed"));
  ASSERT_TRUE(driver.Until([&] { return SessionManager::currentRound == 2 && InArena(world); }, 12.0));
  driver.Frames(1);  // the guns have started
  std::vector<HitscanGun*> carried;
  Camera()->GetComponentsInChildren(carried, true);
  ASSERT_EQ(carried.size(), 2u) << "the pistol in hand, the rifle holstered";
  for (HitscanGun* held : carried) {
    SCOPED_TRACE(held->gameObject().name());
    EXPECT_TRUE(held->startingWeapon);
    if (held->gameObject().activeInHierarchy()) {
      EXPECT_EQ(held->clipSize, plainClip + plainClip / 2) << "ExtendedMag: half as large again";
      EXPECT_EQ(held->ammoInClip, held->clipSize) << "a full enlarged magazine";
      EXPECT_EQ(held->AmmoLeft(), HitscanGun::kExtraAmmoReserve) << "ExtraAmmo";
    }
  }

  // ---- An enemy's own gun shoots the player dead ----
  ASSERT_TRUE(driver.Until([&] { return world.FindFirst<EnemyHealth>() != nullptr; }, 30.0)) << "round 2's first enemy";
  EnemyHealth* shooterHealth = world.FindFirst<EnemyHealth>();
  engine::Ref<Weapon> enemyGun(shooterHealth->gameObject().GetComponentInChildren<Weapon>());
  ASSERT_TRUE(enemyGun) << "the enemy carries its gun";
  player = Player();
  ASSERT_NE(player, nullptr);
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(StandInSight(*player, shooterHealth->transform().position()));
  std::vector<std::string> events;
  std::vector<float> hits;
  engine::Connection hurt = health->OnDamage.Connect([&](const Damage& d) { hits.push_back(d.amount); });
  engine::Connection dying = health->OnDie.Connect([&](const Damage& d) {
    events.push_back("Die");
    EXPECT_EQ(d.source, DamageSource::Enemy);
  });
  engine::Connection dead = health->OnPlayerDead.Connect([&] { events.push_back("PlayerDead"); });
  engine::Ref<engine::GameObject> playerRef(player);
  ASSERT_TRUE(driver.Until([&] { return !playerRef->activeSelf(); }, 30.0,
                           [&] {
                             if (!enemyGun || !playerRef->activeSelf()) return;
                             enemyGun->spawner->LookAt(playerRef->transform().position() + kChest);
                             enemyGun->shooting = true;
                           }))
      << "the enemy gun kills the player";
  EXPECT_FALSE(hits.empty()) << "hits before the killing one";
  EXPECT_EQ(events, (std::vector<std::string>{"Die", "PlayerDead"}));
  EXPECT_TRUE(playerRef) << "the player is deactivated, never destroyed";
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == SessionManager::windDownScene; }, 8.0))
      << "the run ends in the post-game scene";
  EXPECT_EQ(log.Count("has no AmmoModule"), 0);
}

}  // namespace
}  // namespace app_testing
