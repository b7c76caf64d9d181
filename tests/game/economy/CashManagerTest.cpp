/*
 * Exercises the session economy: cash with its kill multiplier, perks, and experience with its
 * saved total. The fixture puts the three managers on one object, and the tests act mostly through
 * their static functions while setting fields directly to reach a starting state. A score feeds
 * both cash and experience, a perk can raise the cash part, and the cash reset draws on the
 * investment buffer kept by the perk manager. The last tests need no world at all.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GamePrefs.h"
#include "game/common/RegisterCommon.h"
#include "game/economy/CashManager.h"
#include "game/economy/EnableOnPowerup.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/RegisterEconomy.h"
#include "game/economy/RewardAdManager.h"
#include "game/economy/XPManager.h"

namespace {

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    RegisterCommonTypes(registry);
    RegisterEconomyTypes(registry);
    world.CreateScene("Arena", 1);
    engine::GameObject& session = world.CreateObject("session");
    cash = &session.AddComponent<CashManager>();
    perks = &session.AddComponent<PowerupManager>();
    xp = &session.AddComponent<XPManager>();
    cash->multiplierDecreaseRate = 0.5f;
    world.Tick(1.0 / 60.0);  // the multiplier settles at its 1.4 floor
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product such as 0.95 * 60 cannot lose a frame
    // by landing just under 57.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Tick(1.0 / 60.0);
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  CashManager* cash = nullptr;
  PowerupManager* perks = nullptr;
  XPManager* xp = nullptr;
};

// A kill is paid at the multiplier shown before it and raises it afterwards. From 1.4 the value
// goes to 2.4 and then to the 3.3 ceiling, so 50 points pay 1, 2, 3 and 3 times. The perk adds
// half to the cash: 75, 150, 225, 225.
TEST_F(EconomyTest, QuickKillsPayCashAndExperienceAtTheRisingMultiplier) {
  struct Case {
    bool multiplierPerk;
    std::vector<int> cashGains;
  };
  for (const Case& c : {Case{false, {50, 100, 150, 150}}, Case{true, {75, 150, 225, 225}}}) {
    // Both cases use the same managers, so whatever the previous case changed is put back first.
    cash->currentMultiplier = 1.4f;
    cash->cash = 0;
    xp->earnedXP = 0;
    perks->powerupStatus.fill(false);
    if (c.multiplierPerk) PowerupManager::ActivatePowerup(Powerups::Multiplier);
    std::vector<int> gains, changes;
    engine::Connection g = CashManager::OnGainScore.Connect([&](int v) { gains.push_back(v); });
    engine::Connection m = CashManager::OnMultiplierChange.Connect([&](int v) { changes.push_back(v); });
    int xpBefore = 0;
    std::vector<int> xpGains;
    for (int kill = 0; kill < 4; ++kill) {
      CashManager::OnScore(50);
      // Earned experience is a running total; the difference from the previous reading is the gain
      // of this kill.
      xpGains.push_back(XPManager::GetEarnedXP() - xpBefore);
      xpBefore = XPManager::GetEarnedXP();
    }
    EXPECT_EQ(gains, c.cashGains);
    EXPECT_EQ(xpGains, (std::vector<int>{50, 100, 150, 150}));  // the perk does not touch experience
    // The event reports changes of the shown whole number only, so the kills that leave it at 3
    // add no entry.
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
    // The listeners refer to vectors of this pass and must be gone before those go out of scope.
    g.Disconnect();
    m.Disconnect();
  }
}

TEST_F(EconomyTest, TheMultiplierHoldsOneSecondThenDecaysThroughTwoToOne) {
  CashManager::OnScore(10);  // 1.4 -> 2.4, shown 2
  Seconds(0.95);
  EXPECT_FLOAT_EQ(cash->currentMultiplier, 2.4f);
  // Then 0.5 per second: at 1.5 (after 1.8 s of decay) still shown 2, below it shown 1.
  Seconds(0.05 + 1.75);
  EXPECT_EQ(CashManager::Multiplier(), 2);
  Seconds(0.2);
  EXPECT_EQ(CashManager::Multiplier(), 1);
  Seconds(5.0);
  EXPECT_FLOAT_EQ(cash->currentMultiplier, 1.4f);
}

TEST_F(EconomyTest, AKillAtTheCeilingKeepsItAndRestartsTheHold) {
  cash->currentMultiplier = 3.3f;
  Seconds(0.5);
  // The score cannot lift the value above 3.3, yet it begins a new hold of one second, and the 0.9
  // seconds that follow fall inside it.
  CashManager::OnScore(10);
  EXPECT_FLOAT_EQ(cash->currentMultiplier, 3.3f);
  Seconds(0.9);
  EXPECT_FLOAT_EQ(cash->currentMultiplier, 3.3f);
}

TEST_F(EconomyTest, InvestmentSetsCashAsideUntilTheNextRound) {
  cash->cash = 700;
  ASSERT_TRUE(CashManager::TakeCash(700));
  PowerupManager::ActivatePowerup(Powerups::Investment);
  perks->investmentBuffer = 700;
  EXPECT_EQ(CashManager::Cash(), 0);
  // The reset replaces the cash with the buffered amount and empties the buffer, so the same 700
  // cannot be paid twice. With an empty buffer, as further down, the 300 left over is simply lost.
  CashManager::ResetCash();
  EXPECT_EQ(CashManager::Cash(), 700);
  EXPECT_EQ(PowerupManager::GetInvestmentBuffer(), 0);
  PowerupManager::ResetPowerups();
  cash->cash = 300;
  CashManager::ResetCash();
  EXPECT_EQ(CashManager::Cash(), 0);
}

TEST_F(EconomyTest, APaymentTheyCannotAffordChangesNothing) {
  cash->cash = 99;
  EXPECT_FALSE(CashManager::TakeCash(100));
  EXPECT_EQ(CashManager::Cash(), 99);
  // Paying exactly what is held is allowed and leaves zero.
  EXPECT_TRUE(CashManager::TakeCash(99));
  EXPECT_EQ(CashManager::Cash(), 0);
}

TEST_F(EconomyTest, ActivationRaisesTheBuyEventAndResetClearsEveryPerk) {
  int bought = 0;
  engine::Connection listening = PowerupManager::OnBuyPerk.Connect([&] { ++bought; });
  PowerupManager::ActivatePowerup(Powerups::ExtraAmmo);
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(PowerupManager::GetPowerupStatus(Powerups::ExtraAmmo));
  perks->investmentBuffer = 5;
  PowerupManager::ResetPowerups();
  EXPECT_FALSE(PowerupManager::GetPowerupStatus(Powerups::ExtraAmmo));
  // Clearing the perks leaves the investment buffer alone; it is the cash reset that empties it.
  EXPECT_EQ(PowerupManager::GetInvestmentBuffer(), 5);
}

TEST_F(EconomyTest, EnableOnPowerupFollowsThePerkWhenItStarts) {
  PowerupManager::ActivatePowerup(Powerups::StartingWeapon);
  engine::GameObject& on = world.CreateObject("on");
  // This object keeps the component's default perk, which has to be StartingWeapon for it to stay
  // active; the other one names a perk that was not bought.
  on.AddComponent<EnableOnPowerup>();
  engine::GameObject& off = world.CreateObject("off");
  off.AddComponent<EnableOnPowerup>().powerup = Powerups::ExtendedMag;
  world.Tick(1.0 / 60.0);
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
}

TEST_F(EconomyTest, TheBoostDoublesExperienceAndStoringAddsToTheSavedTotal) {
  GamePrefs().SetInt("XP", 1000);
  RewardAdManager::playerRewarded = true;
  XPManager::AddXP(50);
  RewardAdManager::playerRewarded = false;
  XPManager::AddXP(25);
  // The boost applies at the moment of adding: 50 counts as 100, then 25 without it makes 125.
  // Storing adds that to the saved 1000.
  EXPECT_EQ(XPManager::GetEarnedXP(), 125);
  EXPECT_EQ(XPManager::StoreEarnedXP(), 1125);
  EXPECT_EQ(XPManager::GetStoredXP(), 1125);
  EXPECT_EQ(XPManager::GetEarnedXP(), 125);  // not cleared
}

// Doubling, adding to the earned total and adding to the saved total can each pass the int limit,
// and each must stop there. For example kMax / 2 + 1 is 1073741824, whose double is one more than
// an int can hold, so the earned value becomes kMax.
TEST_F(EconomyTest, ExperienceIsHeldAtTheIntLimitInsteadOfWrapping) {
  struct Case {
    int stored;
    int earnedBefore;
    int added;
    bool boost;
    int earned;
    int total;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  for (const Case& c :
       {Case{1000, 0, 125, false, 125, 1125}, Case{kMax - 10, 0, 100, false, 100, kMax},
        Case{kMax, 0, 1, false, 1, kMax}, Case{0, kMax - 5, 10, false, kMax, kMax},
        Case{5, 0, kMax / 2 + 1, true, kMax, kMax}, Case{kMax / 2, kMax / 2, kMax / 2, true, kMax, kMax}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " + " << c.earnedBefore << " + " << c.added);
    GamePrefs().SetInt("XP", c.stored);
    xp->earnedXP = c.earnedBefore;
    RewardAdManager::playerRewarded = c.boost;
    XPManager::AddXP(c.added);
    // The flag is static, so it is cleared at once to keep the boost out of later cases and tests.
    RewardAdManager::playerRewarded = false;
    EXPECT_EQ(XPManager::GetEarnedXP(), c.earned);
    EXPECT_EQ(XPManager::StoreEarnedXP(), c.total);
    EXPECT_EQ(XPManager::GetStoredXP(), c.total);
  }
  // The lower end holds as well: the smallest int minus one stays the smallest int.
  EXPECT_EQ(XPManager::AddSaturated(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

// One point short of the boundary is still level 0, and reaching it gives level 1. A boundary of
// zero returns 0, where a plain integer division would be undefined.
TEST(CalculateLevel, IsTheWholeQuotientAndZeroForNoBoundary) {
  EXPECT_EQ(XPManager::CalculateLevel(103999, 104000), 0);
  EXPECT_EQ(XPManager::CalculateLevel(104000, 104000), 1);
  EXPECT_EQ(XPManager::CalculateLevel(333000, 11100), 30);
  EXPECT_EQ(XPManager::CalculateLevel(5, 0), 0);
}

// With no managers alive, amounts read as 0 and multipliers as 1, so code that multiplies by them
// is unaffected. Even a payment of 0 is refused, and the calls without a result must simply
// return.
TEST(EconomyWithoutManagers, StaticOperationsAnswerNeutrally) {
  ASSERT_FALSE(CashManager::CashSystem);
  EXPECT_EQ(CashManager::Cash(), 0);
  EXPECT_EQ(CashManager::Multiplier(), 1);
  EXPECT_FALSE(CashManager::TakeCash(0));
  CashManager::OnScore(50);
  CashManager::ResetCash();
  EXPECT_FALSE(PowerupManager::GetPowerupStatus(Powerups::Investment));
  EXPECT_EQ(PowerupManager::GetRoundMultiplier(), 1);
  EXPECT_EQ(PowerupManager::GetInvestmentBuffer(), 0);
  PowerupManager::ActivatePowerup(Powerups::Investment);
  EXPECT_EQ(XPManager::GetEarnedXP(), 0);
}

}  // namespace
