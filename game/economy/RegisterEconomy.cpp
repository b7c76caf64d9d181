/*
 * Ties the economy's types and statics to the engine's type registry. Registration makes the types
 * known and hands over ResetEconomyStatics, which later clears what would otherwise pass from one
 * world to the next. A new component needs a line in the first function, and a new static needs
 * one in the second.
 */
#include "game/economy/RegisterEconomy.h"

#include "engine/core/TypeRegistry.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/CashManager.h"
#include "game/economy/EnableOnPowerup.h"
#include "game/economy/EndOfGameXP.h"
#include "game/economy/LevelupSequence.h"
#include "game/economy/MenuAds.h"
#include "game/economy/PostGameRankCalculator.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/Powerups.h"
#include "game/economy/ProgressionActivator.h"
#include "game/economy/ProgressionCreator.h"
#include "game/economy/RetrieveRanksInMenu.h"
#include "game/economy/RewardAdButton.h"
#include "game/economy/RewardAdManager.h"
#include "game/economy/ServiceLogin.h"
#include "game/economy/XPManager.h"
#include "game/economy/XpTypes.h"
#include "game/economy/ZoneRating.h"

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  // The enums go in ahead of the components with fields of those types, such as
  // PowerupItem::powerup.
  RegisterPowerups(registry);
  RegisterXpTypes(registry);
  ProgressionActivator::Register(registry);
  EndOfGameXP::Register(registry);
  ProgressionCreator::Register(registry);
  AnimatedEnd::Register(registry);
  CashManager::Register(registry);
  PowerupManager::Register(registry);
  PowerupItem::Register(registry);
  EnableOnPowerup::Register(registry);
  XPManager::Register(registry);
  LevelupSequence::Register(registry);
  MenuAds::Register(registry);
  RetrieveRanksInMenu::Register(registry);
  ServiceLogin::Register(registry);
  ZoneRating::Register(registry);
  RewardAdButton::Register(registry);
  RewardAdManager::Register(registry);
  // Passed as a function to be run later; nothing is reset during registration.
  registry.AddStaticsReset(&ResetEconomyStatics);
}

void ResetEconomyStatics() {
  CashManager::CashSystem = nullptr;
  // Static events outlast the components listening to them, so their listeners are cleared along
  // with the instances.
  CashManager::OnMultiplierChange.Clear();
  CashManager::OnGainScore.Clear();
  PowerupManager::PowerupSystem = nullptr;
  PowerupManager::OnBuyPerk.Clear();
  XPManager::XPSystem = nullptr;
  AnimatedEnd::OnEndFinished.Clear();
  PostGameRankCalculator::gameRank = PlayerRanks::None;
  ServiceLogin::attemptedLogin = false;
  ServiceLogin::loggedIn = false;
  // The next menu start counts as the first visit again and shows no advert.
  MenuAds::loadUps = 0;
  RewardAdManager::instance = nullptr;
  RewardAdManager::rewardEndStamp = 0;
  // Cleared together with the end stamp, since this flag alone holds back the menu's adverts.
  RewardAdManager::playerRewarded = false;
  // The clock is a replaceable function; this puts the system time back.
  RewardAdManager::Now = [] { return std::time(nullptr); };
}
