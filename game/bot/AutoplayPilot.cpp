/*
 * Steps an automatic run through its stages, one AfterFrame call per world frame. The call checks
 * the stage's time limit and then handles that stage alone: Menu starts the world, Entering waits
 * for the level and swaps the player's input source, and Playing feeds the recorder until the
 * player is gone or the continue menu shows. RoundEnd buys perks and loops back to Entering, while
 * a death leads through PostGame to Done. Handlers that find their buttons or scene not ready
 * simply return and try again next frame, so the time limit is what ends a wait that never
 * succeeds. The pilot and its recorder write into the same record_.
 */
#include "game/bot/AutoplayPilot.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "engine/content/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBinding.h"
#include "game/bot/BotInput.h"
#include "game/common/GamePrefs.h"
#include "game/common/SceneIndex.h"
#include "game/economy/CashManager.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/XPManager.h"
#include "game/input/RecordedPlayerInput.h"
#include "game/input/StandardPlayerInput.h"
#include "game/player/PlayerHealth.h"
#include "game/run/TutorialRoute.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/SessionManager.h"

namespace InputSystem {

namespace {

// Game seconds each stage may last before the run counts as failed.
double StageLimit(AutoplayPilot::Stage stage) {
  switch (stage) {
    case AutoplayPilot::Stage::Menu: return 60.0;  // a full-screen advert counts down first
    case AutoplayPilot::Stage::Entering: return 30.0;  // a first visit's title card and the loading overlay
    case AutoplayPilot::Stage::RoundEnd: return 10.0;
    case AutoplayPilot::Stage::PostGame: return 120.0;
    default: return 0.0;  // no limit: rounds end by the quiet limit
  }
}

// The perks in the order the bot buys them when it can pay; the Investment is never bought
// (its return needs planning the bot does not do).
struct PerkName {
  Powerups perk;
  const char* name;
};
constexpr std::array<PerkName, 7> kPerkOrder = {{{Powerups::ExtendedMag, "ExtendedMag"},
                                                 {Powerups::MaxHealthPacks, "MaxHealthPacks"},
                                                 {Powerups::StartingWeapon, "StartingWeapon"},
                                                 {Powerups::ExtraAmmo, "ExtraAmmo"},
                                                 {Powerups::StrongHealthPacks, "StrongHealthPacks"},
                                                 {Powerups::Multiplier, "Multiplier"},
                                                 {Powerups::MobileHealthPacks, "MobileHealthPacks"}}};

// False without a session or an active scene, which keeps the Entering stage waiting instead of
// failing at once.
bool InLastLevel(const engine::World& world) {
  const SessionManager* session = SessionManager::SessionInstance.get();
  return session && world.activeScene() && world.activeScene()->name() == session->lastLevel;
}

}  // namespace

AutoplayPilot::AutoplayPilot(engine::World& world, int worldIndex, std::string worldName, float skill,
                             std::uint64_t seed, Player player)
    : world_(world), worldIndex_(worldIndex), skill_(skill), seed_(seed), playedBy_(player) {
  record_.world = std::move(worldName);
  record_.seed = seed;
  record_.skill = skill;
  // Both clocks start at the world's present time, so a world that has already been running does
  // not use up the Menu limit.
  runStart_ = stageStart_ = world.time().time;
}

void AutoplayPilot::SkipTutorial() {
  std::vector<TutorialRoute*> routes;
  world_.FindAll(routes);
  for (const TutorialRoute* route : routes)
    if (!route->seenKey.empty()) GamePrefs().SetInt(route->seenKey, 1);
}

// roundsReached is set only when the player is gone, so the live session round is reported until
// then and the final one afterwards.
int AutoplayPilot::round() const { return record_.roundsReached > 0 ? record_.roundsReached : SessionManager::currentRound; }

// A missing player, missing health or a maximum of zero gives 0, which also avoids dividing by
// zero. Negative health is raised to 0, but a share above 1 is not cut.
float AutoplayPilot::healthShare() const {
  const engine::GameObject* player = player_.get();
  const PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
  if (!health || health->maxHealth <= 0.0f) return 0.0f;
  return std::max(0.0f, health->currentHealth / health->maxHealth);
}

void AutoplayPilot::Fail(const std::string& why) {
  failure_ = why;
  stage_ = Stage::Failed;
}

// Restarting the stage clock here is what gives each visit to a stage its full time limit.
// Changing stage_ directly would leave the old stage's time running.
void AutoplayPilot::Enter(Stage stage) {
  stage_ = stage;
  stageStart_ = world_.time().time;
}

// Finds a button by the method its click is bound to, not by its label, and with an argument also
// by the bound number; that is how one world's button is told from another's. It stops at the
// first match, and false means that nothing was pressed.
bool AutoplayPilot::PressButton(const std::string& method, std::optional<int> argument) {
  std::vector<engine::Button*> buttons;
  world_.FindAll(buttons);
  for (engine::Button* button : buttons) {
    if (!button->isActiveAndEnabled()) continue;
    for (const engine::UiBinding& binding : button->clickBindings()) {
      if (binding.method != method || (argument && binding.intValue != *argument)) continue;
      button->Press();
      return true;
    }
  }
  return false;
}

// Compares just the text component that the child search returns, and the match is exact,
// including upper and lower case.
bool AutoplayPilot::PressButtonLabelled(const std::string& label) {
  std::vector<engine::Button*> buttons;
  world_.FindAll(buttons);
  for (engine::Button* button : buttons) {
    if (!button->isActiveAndEnabled()) continue;
    const engine::Text* text = button->gameObject().GetComponentInChildren<engine::Text>();
    if (!text || text->text() != label) continue;
    button->Press();
    return true;
  }
  return false;
}

engine::GameObject* AutoplayPilot::TakeOverPlayer() {
  engine::GameObject* player = world_.FindWithTag("Player");
  // A player that already has one of the pilot's inputs is turned down. After CONTINUE the old
  // round's player may still be in the world, and this makes Entering wait for a new one.
  if (!player || !player->activeInHierarchy() || player->GetComponent<BotInput>() ||
      player->GetComponent<RecordedPlayerInput>())
    return nullptr;
  bool frozen = false;
  std::vector<InputMethod*> sources;
  player->GetComponents(sources);
  for (InputMethod* source : sources) {
    // A freeze on any of the old sources carries over to the new one. The new source is added
    // after this loop, so it is not switched off with the others.
    frozen = frozen || source->frozen;
    source->SetEnabled(false);
  }
  ++botsMade_;
  if (playedBy_ == Player::Recording) {
    player->AddComponent<RecordedPlayerInput>().frozen = frozen;
    return player;
  }
  BotInput& bot = player->AddComponent<BotInput>();
  bot.skill = skill_;
  // Gives each round's bot its own seed while keeping the run repeatable: run seed 7 gives 7000022
  // for the first bot and 7000023 for the second.
  bot.seed = seed_ * 1000003ull + static_cast<std::uint64_t>(botsMade_);
  bot.frozen = frozen;
  return player;
}

void AutoplayPilot::BuyPerks() {
  std::vector<PowerupItem*> offers;
  world_.FindAll(offers);
  // Perks form the outer loop, so the order of preference decides and not the order in which the
  // offers are found. Cash is read again for each offer, as an earlier purchase may have used it
  // up.
  for (const PerkName& wanted : kPerkOrder) {
    for (PowerupItem* offer : offers) {
      if (offer->powerup != wanted.perk || !offer->buyButton || !offer->buyButton->activeInHierarchy()) continue;
      if (offer->cost > CashManager::Cash()) continue;
      engine::Button* buy = offer->buyButton->GetComponentInChildren<engine::Button>();
      if (!buy) continue;
      const int before = CashManager::Cash();
      buy->Press();
      // The price is taken from the change in cash, so a press that buys nothing adds nothing to
      // the record.
      const int paid = before - CashManager::Cash();
      if (paid > 0) {
        record_.cashSpent += paid;
        record_.perksBought.emplace_back(wanted.name);
      }
    }
  }
}

void AutoplayPilot::AfterFrame() {
  if (Finished()) return;
  const double now = world_.time().time;
  const double limit = StageLimit(stage_);
  // Tested before the stage is handled, so a stage that would have finished on this very frame
  // still fails once it is over its limit.
  if (limit > 0.0 && now - stageStart_ > limit) {
    // Indexed by the Stage value, so the names must keep the order of the enum.
    static constexpr std::array<const char*, 7> kNames = {"the menu",    "entering a round", "a round",  "a round end",
                                                          "the post-game screens", "done", "failed"};
    Fail(fmt::format("the run did not get past {} within {:.0f} s of game time (round {})",
                     kNames[static_cast<std::size_t>(stage_)], limit, SessionManager::currentRound));
    return;
  }
  switch (stage_) {
    case Stage::Menu: {
      engine::SceneManager* scenes = engine::SceneManager::Current();
      if (!scenes || scenes->activeSceneBuildIndex() != SceneIndex::kMainMenu) return;
      // An advert panel in the menu's place goes away as a person would make it go.
      if (PressButtonLabelled("BACK TO MENU")) return;
      // The bot plays worlds, not the tutorial a new player's first press of play is sent to.
      SkipTutorial();
      // The world is chosen before play is pressed. If either button is missing, both presses are
      // tried again on the next frame.
      if (!PressButton("SetSessionManager", worldIndex_) || !PressButton("PlayGame")) return;
      // Holds the negative starting total until PostGame adds the final one: 500 before and 740
      // after leave a gain of 240.
      record_.experience = -XPManager::GetStoredXP();
      Enter(Stage::Entering);
      return;
    }
    case Stage::Entering: {
      if (!InLastLevel(world_) || world_.FindFirst<LoadingScreen>()) return;
      engine::GameObject* player = TakeOverPlayer();
      if (!player) return;
      player_ = player;
      // InLastLevel has already shown that SessionInstance is set, so it can be used here without
      // another check.
      recorder_.RoundStarted(world_, SessionManager::currentRound, SessionManager::SessionInstance->lastLevel,
                             player);
      Enter(Stage::Playing);
      return;
    }
    case Stage::Playing: {
      // Runs before the tests for the round's end, so the last frame is recorded before RoundEnded
      // is called.
      recorder_.Frame(world_);
      engine::GameObject* player = player_.get();
      // Tested before the continue menu, so a player who is gone ends the run even if that menu is
      // showing on the same frame.
      if (!player || !player->activeInHierarchy()) {
        recorder_.RoundEnded(world_, false);
        record_.roundsReached = SessionManager::currentRound;
        Enter(Stage::PostGame);
        return;
      }
      if (world_.FindFirst<ContinueMenu>()) {
        recorder_.RoundEnded(world_, true);
        Enter(Stage::RoundEnd);
        return;
      }
      if (recorder_.QuietSeconds(world_) >= kQuietLimit) {
        record_.stuckRound = true;
        // The damage exceeds whatever health is left: 80 of 100 gives a hit of 180. The stage is
        // not changed here; the test for a missing player at the top of this case does that on a
        // later frame.
        if (PlayerHealth* health = player->GetComponent<PlayerHealth>())
          health->TakeDamage(Damage(health->currentHealth + health->maxHealth, DamageSource::Enemy, DamageType::Melee));
        // The death is the pilot's, not an enemy's.
        record_.killedByKind = "none";
        // Both names are written after TakeDamage, so they replace anything the hit itself put
        // into the record.
        record_.killedByWeapon = "stuck round";
      }
      return;
    }
    case Stage::RoundEnd: {
      if (now - stageStart_ < 0.5) return;  // the offers price themselves when they start
      BuyPerks();
      // Until the button can be pressed the stage stays the same, and BuyPerks runs again each
      // frame.
      if (!PressButton("ContinuePressed")) return;
      Enter(Stage::Entering);
      return;
    }
    case Stage::PostGame: {
      engine::SceneManager* scenes = engine::SceneManager::Current();
      // Being back in the main menu scene is the sign that the post-game screens are over, and the
      // final XP is read only then.
      if (!scenes || scenes->activeSceneBuildIndex() != SceneIndex::kMainMenu) return;
      record_.experience += XPManager::GetStoredXP();
      record_.stars = SessionManager::CalculateNumberOfStars(record_.roundsReached);
      record_.gameSeconds = now - runStart_;
      Enter(Stage::Done);
      return;
    }
    case Stage::Done:
    case Stage::Failed: return;
  }
}

}  // namespace InputSystem
