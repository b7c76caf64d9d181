/*
 * Prices a perk offer once at start, then sells it at that price. The computed price replaces the
 * base in cost, so the label, the payment and the investment buffer share one number.
 */
#include "game/economy/PowerupItem.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/CashManager.h"
#include "game/economy/PowerupManager.h"
#include "game/session/SessionManager.h"

void PowerupItem::OnStart() {
  const int base = cost * PowerupManager::GetRoundMultiplier();
  // Divided as doubles so the price grows every round: with base 200 and inflation 1500, round 7
  // gives 1.4 x 1500 + 200 = 2300 before the random offset.
  const double rounds = static_cast<double>(SessionManager::currentRound) / 5.0;
  int price = engine::RoundToInt(rounds * inflation + base);
  price += engine::GlobalRandom().Range(-randomDeviation, randomDeviation);
  // An investment takes all the cash held when the screen starts, overriding the formula.
  if (powerup == Powerups::Investment) price = CashManager::Cash();
  cost = price;
  if (costText) costText->SetText("$" + std::to_string(cost));
}

void PowerupItem::Buy() {
  // A refused payment changes nothing, and the offer stays open.
  if (!CashManager::TakeCash(cost)) return;
  if (buyButton) buyButton->SetActive(false);
  PowerupManager::ActivatePowerup(powerup);
  if (powerup == Powerups::Investment && PowerupManager::PowerupSystem)
    PowerupManager::PowerupSystem->investmentBuffer = cost;
  world().SendMessageUpwards(gameObject(), "OnBuy");
}

void PowerupItem::Register(engine::TypeRegistry& registry) {
  registry.Component<PowerupItem>("PowerupItem")
      .Field("buyButton", &PowerupItem::buyButton)
      .Field("costText", &PowerupItem::costText)
      .Field("powerup", &PowerupItem::powerup)
      .Field("cost", &PowerupItem::cost)
      .Field("inflation", &PowerupItem::inflation)
      .Field("randomDeviation", &PowerupItem::randomDeviation)
      .Method("Buy", &PowerupItem::Buy);
}
