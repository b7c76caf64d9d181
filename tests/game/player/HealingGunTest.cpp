// Healing in a headless level: a completed heal (the event's fraction, the health added, the cap
// with StrongHealthPacks, the slow walk and MobileHealthPacks), break-offs by a hit or a switch
// request at each stage (no pack used, health unchanged apart from the hit, the hard shake, the
// weapon back), requests that do nothing, and the speed restored when the gun is put away by
// anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HealingFixture.h"

namespace player_testing {
namespace {

// One level per perk set: the perks are read when the healing gun starts.
class CompletedHealTest : public HealingTest, public ::testing::WithParamInterface<int> {};

struct CompletedCase {
  const char* name;
  std::vector<Powerups> perks;
  float healthAfter;
  float speedDuringHeal;
};
const CompletedCase kCompleted[] = {
    {"plain", {}, 84.0f, 2.0f},
    {"StrongHealthPacks", {Powerups::StrongHealthPacks}, 100.0f, 2.0f},
    {"MobileHealthPacks", {Powerups::MobileHealthPacks}, 84.0f, 6.0f},
};

TEST_P(CompletedHealTest, HealsFromHalfHealth) {
  const CompletedCase& c = kCompleted[GetParam()];
  Start(50.0f, 1, {});
  for (Powerups p : c.perks) PowerupManager::ActivatePowerup(p);
  AskToHeal();
  Seconds(1.0);  // the healing gun is out, waiting
  EXPECT_TRUE(healerObject->activeSelf());
  EXPECT_TRUE(healer->gunLocked) << "swaps are refused during a heal";
  EXPECT_FLOAT_EQ(movement->speed, c.speedDuringHeal);
  EXPECT_TRUE(heals.empty());
  Seconds(kUsesPackAt - 1.0 + 0.05);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_FLOAT_EQ(heals[0], 0.5f) << "the fraction before the pack's health";
  EXPECT_FLOAT_EQ(health->currentHealth, c.healthAfter);
  EXPECT_EQ(packs->AmmoLeft(), 0);
  EXPECT_FLOAT_EQ(movement->speed, kNormalSpeed);
  EXPECT_FALSE(healer->gunLocked);
  Seconds(kBackBy - kUsesPackAt);
  EXPECT_TRUE(PistolBack());
  EXPECT_FALSE(healerObject->activeSelf());
  EXPECT_FALSE(inventory->switchingWeapons);
  EXPECT_EQ(heals.size(), 1u) << "one pack per heal";
}

INSTANTIATE_TEST_SUITE_P(Perks, CompletedHealTest, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& param) { return kCompleted[param.param].name; });

TEST_F(HealingTest, AHitOrASwitchRequestBreaksTheHealOffWithoutUsingAPack) {
  struct Case {
    const char* name;
    double after;  // seconds after the request
    bool hit;      // else a switch request
  };
  const Case cases[] = {
      {"hit during the take-out", 0.35, true},
      {"hit during the wait", 1.1, true},
      {"hit just before the pack is used (the put-away outlasts it)", 1.4, true},
      {"switch during the take-out", 0.35, false},
      {"switch during the wait", 1.1, false},
  };
  Start(100.0f, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    health->currentHealth = 50.0f;
    packs->remainingAmmo = 1;
    heals.clear();
    AskToHeal();
    Seconds(c.after);
    ASSERT_TRUE(healerObject->activeSelf()) << "the heal is under way";
    if (c.hit) {
      Hit(10.0f);
      EXPECT_FLOAT_EQ(shake->currentShake, HealingGun::kHealHitShake);
    } else {
      Request(&InputSystem::PlayerInputClass::SetSwitch);
    }
    EXPECT_TRUE(healer->switchedBack);
    EXPECT_FALSE(healer->gunLocked);
    EXPECT_FLOAT_EQ(movement->speed, kNormalSpeed);
    Seconds(kBackBy);
    EXPECT_TRUE(heals.empty());
    EXPECT_EQ(packs->AmmoLeft(), 1) << "no pack used";
    EXPECT_FLOAT_EQ(health->currentHealth, c.hit ? 40.0f : 50.0f) << "unchanged apart from the hit";
    EXPECT_TRUE(PistolBack()) << "the weapon comes back";
    EXPECT_FALSE(healerObject->activeSelf());
    EXPECT_EQ(inventory->currentWeapon, 0) << "a switch that breaks off a heal does not change slots";
    EXPECT_FALSE(inventory->switchingWeapons);
    shake->currentShake = 0.0f;
  }
  // A hit while no heal runs is an ordinary hit.
  Hit(5.0f);
  EXPECT_LT(shake->currentShake, 1.0f);
}

TEST_F(HealingTest, ARequestAtFullHealthNearlyFullOrWithoutAPackDoesNothing) {
  struct Case {
    const char* name;
    float health;
    int packs;
  };
  const Case cases[] = {
      {"full health", 100.0f, 1},
      {"99.5 of 100", 99.5f, 1},
      {"no pack", 50.0f, 0},
  };
  Start(100.0f, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    health->currentHealth = c.health;
    packs->remainingAmmo = c.packs;
    AskToHeal();
    EXPECT_FALSE(inventory->switchingWeapons);
    Seconds(kBackBy);
    EXPECT_FALSE(healerObject->activeSelf());
    EXPECT_TRUE(heals.empty());
    EXPECT_FLOAT_EQ(health->currentHealth, c.health);
    EXPECT_EQ(packs->AmmoLeft(), c.packs);
    EXPECT_TRUE(PistolBack());
  }
}

TEST_F(HealingTest, TheSpeedComesBackWhenTheGunIsPutAwayByAnythingElse) {
  Start(50.0f, 1);
  AskToHeal();
  Seconds(1.0);
  ASSERT_FLOAT_EQ(movement->speed, kMoveSpeed);
  healerObject->SetActive(false);  // e.g. the player's weapons go away with him
  EXPECT_FLOAT_EQ(movement->speed, kNormalSpeed);
}

TEST_F(HealingTest, TheGunSwingsOutLogsItsWayBackAndASecondHealCanBeBrokenOff) {
  Start(50.0f, 2);
  engine::LogCapture log;
  AskToHeal();
  Seconds(0.25);  // the pistol is away, the healing gun coming out
  ASSERT_TRUE(healerObject->activeSelf());
  EXPECT_EQ(swing->state, PutAwayAnimations::kTakingOut);
  Seconds(1.4);
  EXPECT_EQ(heals.size(), 1u);
  EXPECT_EQ(packs->AmmoLeft(), 1);
  EXPECT_EQ(log.Count("BREAK FROM HEAL"), 1);
  // A second heal after the first: the gun's listeners are connected once.
  health->currentHealth = 50.0f;
  AskToHeal();
  Seconds(0.6);
  Hit(1.0f);
  Seconds(kBackBy);
  EXPECT_EQ(heals.size(), 1u) << "the second heal was broken off";
  EXPECT_EQ(packs->AmmoLeft(), 1);
  EXPECT_TRUE(PistolBack());
}


TEST_F(HealingTest, AHealAskedForAgainRightAfterABreakOffLeavesOneWeaponOut) {
  Start(50.0f, 2);
  for (const double again : {0.02, 0.1, 0.2, 0.3, 0.45}) {
    SCOPED_TRACE(again);
    health->currentHealth = 50.0f;
    AskToHeal();
    Seconds(0.35);  // the healing gun is coming out
    Hit(1.0f);      // broken off: on the way back to the pistol
    Seconds(again);
    AskToHeal();
    Seconds(4.0);
    // However the requests fell, the level ends up with one weapon out, ready, and the manager idle.
    EXPECT_NE(pistol->gameObject().activeSelf(), healerObject->activeSelf());
    EXPECT_TRUE(PistolBack());
    EXPECT_FALSE(inventory->switchingWeapons);
    EXPECT_FALSE(healer->gunLocked);
    EXPECT_FLOAT_EQ(movement->speed, kNormalSpeed);
    packs->remainingAmmo = 2;
  }
}

}  // namespace
}  // namespace player_testing
