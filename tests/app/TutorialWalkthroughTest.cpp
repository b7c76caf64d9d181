// The shipped tutorial, headless, walked through by its steps: a new player's first PLAY opens
// it; its captions come one after another (move, turn, shoot, reload, switch, pick up, heal),
// naming the keys, or the touch buttons with --touch; a shot-down practice target comes back; the
// shotgun is brought out and taken at the pick-up step; the health pack at the heal step; one
// heal with the heal key ends it, and the first scene leads back to the menu, whose PLAY now
// starts the world.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameDriver.h"
#include "PlayerHealing.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputService.h"
#include "engine/ui/Text.h"
#include "game/common/GamePrefs.h"
#include "game/player/Health.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/run/InstanceSessionManager.h"
#include "game/run/ShootingRange.h"
#include "game/run/TutorialMode.h"
#include "game/ui/ControlsCaption.h"

namespace app_testing {
namespace {

constexpr int kMainMenu = 24;
const std::vector<std::string> kSteps = {"Caption Move",   "Caption Turn",   "Caption Shoot", "Caption Reload",
                                         "Caption Switch", "Caption Pick Up", "Caption Heal"};

class TutorialWalkthroughTest : public ::testing::Test {
 protected:
  TutorialWalkthroughTest() { engine::SetConsoleLogging(false); }
  ~TutorialWalkthroughTest() override { engine::SetConsoleLogging(true); }
  engine::World& world() { return driver->world(); }
  std::string ActiveScene() { return world().activeScene() ? world().activeScene()->name() : ""; }
  // The caption step shown now, or "" between steps.
  std::string ShownCaption() {
    for (const std::string& name : kSteps)
      if (engine::GameObject* caption = world().FindByName(name); caption && caption->activeInHierarchy()) return name;
    return "";
  }
  std::string CaptionText(const std::string& name) {
    engine::GameObject* caption = world().FindByName(name);
    auto* text = caption ? caption->GetComponentInChildren<ControlsCaption>(true) : nullptr;
    return text && text->caption ? text->caption->text() : "";
  }
  bool Active(const char* name) {
    engine::GameObject* object = world().FindByName(name);
    return object && object->activeInHierarchy();
  }
  void Queue(const engine::InputEvent& event) {
    engine::InputService* input = engine::InputService::Current();
    ASSERT_NE(input, nullptr);
    input->QueueEvent(event);
  }
  void Tap(const engine::InputEvent& down, const engine::InputEvent& up) {
    Queue(down);
    driver->Frames(3);
    Queue(up);
    driver->Frames(3);
  }
  void TapKey(SDL_Scancode key) {
    Tap(engine::InputEvent::KeyEvent(key, true), engine::InputEvent::KeyEvent(key, false));
  }
  // Runs until the caption step `name` shows, recording the steps met on the way; never two at once.
  bool UntilCaption(const std::string& name, std::vector<std::string>& seen, double limit = 12.0) {
    return driver->Until([&] { return ShownCaption() == name; }, limit, [&] {
      int up = 0;
      for (const std::string& step : kSteps) up += Active(step.c_str()) ? 1 : 0;
      EXPECT_LE(up, 1) << "captions shown together";
      const std::string shown = ShownCaption();
      if (!shown.empty() && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
    });
  }

  std::unique_ptr<GameDriver> driver;
};

TEST_F(TutorialWalkthroughTest, ANewPlayerGoesThroughEveryStepHealsAndIsBackAtTheMenuOnce) {
  driver = std::make_unique<GameDriver>(GameStack::Display::Headless, "tutorial-walk");
  ASSERT_NE(driver->game(), nullptr);
  ASSERT_TRUE(driver->game()->EnterScene("MainMenu"));
  driver->Frames(2);
  ASSERT_TRUE(driver->Press("PlayGame"));
  ASSERT_TRUE(driver->Until([&] { return ActiveScene() == "World0_2"; }, 2.0)) << "a new player meets the tutorial";
  driver->Frames(2);

  engine::GameObject* player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const auto [health, inventory, healer] = FindPlayerHealing(*player);
  ASSERT_NE(health, nullptr);
  ASSERT_NE(inventory, nullptr);
  ASSERT_NE(healer, nullptr);
  TutorialMode* mode = world().FindFirst<TutorialMode>();
  ASSERT_NE(mode, nullptr);
  EXPECT_LE(health->currentHealth, health->maxHealth - TutorialMode::kHealedMargin) << "the player starts hurt";
  EXPECT_FALSE(Active("Shotgun Pickup"));
  EXPECT_FALSE(Active("Health Pack"));

  std::vector<std::string> seen;
  ASSERT_TRUE(UntilCaption("Caption Move", seen));
  EXPECT_NE(CaptionText("Caption Move").find("W A S D"), std::string::npos) << CaptionText("Caption Move");

  // The shooting step: the target straight ahead falls to the left mouse button and comes back.
  ASSERT_TRUE(UntilCaption("Caption Shoot", seen, 20.0));
  EXPECT_NE(CaptionText("Caption Shoot").find("left mouse button"), std::string::npos);
  ShootingRange* range = world().FindFirst<ShootingRange>();
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(range->targets.size(), 5u);
  engine::Ref<engine::GameObject> ahead = range->targets[2];
  ASSERT_TRUE(ahead);
  const engine::Vec3 place = ahead->transform().position();
  for (int shot = 0; shot < 8 && ahead; ++shot)
    Tap(engine::InputEvent::MouseButtonEvent(0, true), engine::InputEvent::MouseButtonEvent(0, false));
  ASSERT_FALSE(ahead) << "shot down";
  ASSERT_TRUE(driver->Until([&] { return bool(range->targets[2]); }, 1.5)) << "a new target within a tick";
  EXPECT_NEAR(range->targets[2]->transform().position().z, place.z, 1e-3f);
  EXPECT_TRUE(range->targets[2]->activeInHierarchy());

  // The pick-up step brings the shotgun out; standing on it, E swaps it for the weapon in hand.
  ASSERT_TRUE(UntilCaption("Caption Pick Up", seen, 30.0));
  driver->Frames(2);
  ASSERT_TRUE(Active("Shotgun Pickup"));
  player->transform().SetPosition(world().FindByName("Shotgun Pickup")->transform().position());
  driver->Frames(3);
  TapKey(SDL_SCANCODE_E);
  ASSERT_TRUE(driver->Until(
      [&] { return inventory->GetCurrentWeapon() && inventory->GetCurrentWeapon()->thisWeapon == WeaponNames::Shotgun; },
      3.0))
      << "the shotgun is in hand";

  // The heal step: the health pack gives packs, the heal key heals, and the tutorial ends.
  ASSERT_TRUE(UntilCaption("Caption Heal", seen, 12.0));
  EXPECT_EQ(seen, kSteps) << "every step once, in order";
  driver->Frames(2);
  ASSERT_TRUE(Active("Health Pack"));
  EXPECT_FALSE(mode->tutorialFinished);
  player->transform().SetPosition(world().FindByName("Health Pack")->transform().position());
  ASSERT_TRUE(driver->Until([&] { return healer->AmmoLeft() > 0; }, 1.0)) << "packs picked up";
  driver->Seconds(1.0);
  EXPECT_FALSE(mode->tutorialFinished) << "no end before the heal";
  TapKey(SDL_SCANCODE_H);
  ASSERT_TRUE(driver->Until([&] { return mode->tutorialFinished; }, 4.0)) << "the heal ends it";
  EXPECT_GT(health->currentHealth, health->maxHealth - TutorialMode::kHealedMargin);
  EXPECT_TRUE(Active("Tutorial Complete"));
  ASSERT_TRUE(driver->Until([&] { return driver->sceneIndex() == 0; }, 4.0)) << "back to the first scene";
  ASSERT_TRUE(driver->Until([&] { return driver->sceneIndex() == kMainMenu; }, 10.0));
  driver->Seconds(1.0);

  // Once only: PLAY now starts the world with its title card.
  ASSERT_TRUE(driver->Press("PlayGame"));
  driver->Frames(3);
  EXPECT_EQ(driver->sceneIndex(), kMainMenu);
  auto* worlds = world().FindFirst<InstanceSessionManager>();
  ASSERT_NE(worlds, nullptr);
  EXPECT_EQ(worlds->managerText->text(), "CHAPTER I: COMBAT TRAINING");
}

TEST_F(TutorialWalkthroughTest, WithTouchControlsTheCaptionsNameTheOnScreenButtons) {
  driver = std::make_unique<GameDriver>(GameStack::Display::Headless, "tutorial-touch", 1280, 720,
                                        [](ProgramOptions& options) { options.mouseAsTouch = true; });
  ASSERT_NE(driver->game(), nullptr);
  ASSERT_TRUE(driver->game()->EnterScene("World0_2"));
  std::vector<std::string> seen;
  ASSERT_TRUE(UntilCaption("Caption Move", seen));
  EXPECT_NE(CaptionText("Caption Move").find("left half of the screen"), std::string::npos)
      << CaptionText("Caption Move");
  ASSERT_TRUE(UntilCaption("Caption Shoot", seen, 20.0));
  EXPECT_NE(CaptionText("Caption Shoot").find("FIRE"), std::string::npos) << CaptionText("Caption Shoot");
}

// The keys each keyboard caption names are the ones the shipped action map binds to its action.
TEST_F(TutorialWalkthroughTest, TheKeyboardCaptionsNameTheKeysTheActionMapBinds) {
  std::ifstream file(std::string(SF_SHIPPED_CONTENT_DIR) + "/input/actions.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json map = nlohmann::json::parse(file);
  const auto bound = [&](const std::string& action, const std::string& key) {
    for (const auto& entry : map["actions"])
      if (entry["name"] == action)
        for (const auto& binding : entry["bindings"]) {
          if (binding.value("key", "") == key || binding.value("mouseButton", "") == key) return true;
          if (binding.contains("keys") && (binding["keys"].value("negative", "") == key ||
                                           binding["keys"].value("positive", "") == key))
            return true;
        }
    return false;
  };
  driver = std::make_unique<GameDriver>(GameStack::Display::Headless, "tutorial-keys");
  ASSERT_NE(driver->game(), nullptr);
  ASSERT_TRUE(driver->game()->EnterScene("World0_2"));
  driver->Frames(1);
  engine::GameObject* captions = world().FindByName("Captions");
  ASSERT_NE(captions, nullptr);
  const struct {
    const char* caption;
    const char* action;
    const char* key;
    const char* named;
  } cases[] = {
      {"Caption Move", "MoveY", "W", "W A S D"},       {"Caption Move", "MoveX", "A", "W A S D"},
      {"Caption Move", "MoveY", "Up", "arrow keys"},  {"Caption Shoot", "Fire", "left", "left mouse button"},
      {"Caption Reload", "Reload", "R", "Press R"},   {"Caption Switch", "Switch", "Q", "Press Q"},
      {"Caption Pick Up", "Swap", "E", "press E"},    {"Caption Pick Up", "Switch", "Q", "hold Q"},
      {"Caption Heal", "Heal", "H", "press H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    engine::Transform* caption = captions->transform().Find(c.caption);  // inactive until its step
    ASSERT_NE(caption, nullptr);
    auto* text = caption->gameObject().GetComponentInChildren<ControlsCaption>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->keysText.find(c.named), std::string::npos) << text->keysText;
    EXPECT_TRUE(bound(c.action, c.key)) << c.action << " " << c.key;
  }
}

}  // namespace
}  // namespace app_testing
