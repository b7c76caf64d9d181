#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/economy/CashManager.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/RegisterEconomy.h"
#include "game/session/RegisterSession.h"
#include "game/session/SessionManager.h"

namespace {

// Stands in for the round-end screen's receiver of "OnBuy".
class ScreenProbe : public engine::Component {
 public:
  int buys = 0;
  void OnBuy() { ++buys; }
  // Registers OnBuy under its name, which is how an offer can reach a receiver whose type it
  // doesn't know.
  static void Register(engine::TypeRegistry& r) {
    r.Component<ScreenProbe>("ScreenProbe").Method("OnBuy", &ScreenProbe::OnBuy);
  }
};

class PowerupItemTest : public ::testing::Test {
 protected:
  PowerupItemTest() {
    engine::RegisterUiTypes(registry);
    RegisterSessionTypes(registry);
    RegisterEconomyTypes(registry);
    ScreenProbe::Register(registry);
    world.CreateScene("Arena", 1);
    engine::GameObject& session = world.CreateObject("session");
    cash = &session.AddComponent<CashManager>();
    perks = &session.AddComponent<PowerupManager>();
    screen = &world.CreateObject("round end");
    probe = &static_cast<ScreenProbe&>(screen->AddComponent(std::make_unique<ScreenProbe>(), typeid(ScreenProbe)));
  }
  // The offer is made a child of the screen so that its purchase message can travel up to the
  // probe. The cost passed in is the base price, which the first tick replaces.
  PowerupItem& Offer(Powerups perk, int cost) {
    engine::GameObject& o = world.CreateObject("offer", screen);
    engine::GameObject& button = world.CreateObject("buy", &o);
    auto& item = static_cast<PowerupItem&>(o.AddComponent(std::make_unique<PowerupItem>(), typeid(PowerupItem)));
    item.powerup = perk;
    item.cost = cost;
    item.buyButton = &button;
    item.costText = &o.AddComponent<engine::Text>();
    return item;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  CashManager* cash = nullptr;
  PowerupManager* perks = nullptr;
  engine::GameObject* screen = nullptr;
  ScreenProbe* probe = nullptr;
};

// The price is base + 300 x round, shifted by -50 to +49. With base 200, round 1 gives 500 and so
// 450 to 549; round 10 gives 3200 and so 3150 to 3249.
TEST_F(PowerupItemTest, PricesGrowByThreeHundredARoundAroundTheBase) {
  struct Case {
    int round;
    int low;
    int high;
  };
  for (const Case& c : {Case{1, 450, 549}, Case{10, 3150, 3249}}) {
    SessionManager::currentRound = c.round;
    // The shift is random, so fifty offers are made to cover more of the range.
    for (int i = 0; i < 50; ++i) {
      PowerupItem& item = Offer(Powerups::ExtraAmmo, 200);
      world.Tick(1.0 / 60.0);
      EXPECT_GE(item.cost, c.low);
      EXPECT_LE(item.cost, c.high);
      EXPECT_EQ(item.costText->text(), "$" + std::to_string(item.cost));
      world.Destroy(&item.gameObject());
    }
  }
}

TEST_F(PowerupItemTest, BuyingPaysHidesTheOfferActivatesThePerkAndTellsTheScreen) {
  cash->cash = 1000;
  PowerupItem& item = Offer(Powerups::ExtendedMag, 200);
  world.Tick(1.0 / 60.0);
  // Taken after the tick, because the 200 given to Offer is not what the player pays.
  const int price = item.cost;
  item.Buy();
  EXPECT_EQ(CashManager::Cash(), 1000 - price);
  EXPECT_FALSE(item.buyButton->activeSelf());
  EXPECT_TRUE(PowerupManager::GetPowerupStatus(Powerups::ExtendedMag));
  EXPECT_EQ(probe->buys, 1);
}

TEST_F(PowerupItemTest, AnOfferTheyCannotAffordChangesNothing) {
  cash->cash = 10;
  PowerupItem& item = Offer(Powerups::ExtendedMag, 200);
  world.Tick(1.0 / 60.0);
  item.Buy();
  EXPECT_EQ(CashManager::Cash(), 10);
  // A refused purchase must leave the button up, so the offer can still be bought later.
  EXPECT_TRUE(item.buyButton->activeSelf());
  EXPECT_FALSE(PowerupManager::GetPowerupStatus(Powerups::ExtendedMag));
  EXPECT_EQ(probe->buys, 0);
}

TEST_F(PowerupItemTest, TheInvestmentCostsAllTheCashAndComesBackNextRound) {
  // Starting with no cash is a valid case: the investment then costs 0, can still be bought and
  // pays back 0.
  for (int start : {700, 0}) {
    // Clears the investment bought in the previous pass, since both passes share one manager.
    perks->powerupStatus.fill(false);
    cash->cash = start;
    PowerupItem& item = Offer(Powerups::Investment, 200);
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(item.cost, start);
    item.Buy();
    EXPECT_EQ(CashManager::Cash(), 0);
    EXPECT_TRUE(PowerupManager::GetPowerupStatus(Powerups::Investment));
    // Stands for the start of the next round, when the invested sum is returned.
    CashManager::ResetCash();
    EXPECT_EQ(CashManager::Cash(), start);
    world.Destroy(&item.gameObject());
    world.Tick(1.0 / 60.0);
  }
}

}  // namespace
