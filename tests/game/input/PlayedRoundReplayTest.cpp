// Round 1 of a shipped run played through the real input path, headless: a committed input
// recording (the program's --record-input format) is fed back as the devices' events, once made
// with the keyboard and mouse, once with a gamepad and once with several fingers on the HUD's
// touch controls (mouse-as-touch on, as the program's --touch). Its player walks to a weapon pickup and
// swaps for it, then turns to the enemies and shoots them all dead with the guns' own shots; the
// round-end screen comes up. Nothing on the test's side aims, moves or fires.
//
// The recordings were written by the scripted player of PlayerBot.h, with the disabled tests at
// the end of this file:
//   game_played_round_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Write*'
// Content changes that move the arena, its spawns or the weapons may call for writing them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "PlayerBot.h"
#include "ShippedRun.h"
#include "engine/core/Random.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderSystem.h"
#include "game/common/GamePrefs.h"
#include "game/economy/CashManager.h"
#include "game/economy/MenuAds.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/player/EnemyHealth.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace input_testing {
namespace {

constexpr int kFacility = 1;
constexpr std::uint64_t kSeed = 2;
constexpr double kRoundLimit = 240.0;  // seconds of game time

std::string Recording(const char* name) { return std::string(SF_RECORDINGS_DIR) + "/" + name; }

class PlayedRoundTest : public ::testing::Test {
 protected:
  explicit PlayedRoundTest(GameStack::Display display = GameStack::Display::Headless)
      : driver(display, "played-round") {
    engine::SetConsoleLogging(false);
    engine::GlobalRandom().Seed(kSeed);
  }
  ~PlayedRoundTest() override { engine::SetConsoleLogging(true); }

  engine::World& world() { return driver.world(); }
  // The run from the main menu to the first arena, as every recording starts it.
  void StartRun() { app_testing::StartRun(driver, kFacility, "Facility"); }
  // The recordings play the input path against enemies that stand where they spawn: each
  // enemy's state machine manager is switched off the frame it appears, before it starts.
  void HoldEnemies() {
    std::vector<SquadAI::AIStatemachineManager*> machines;
    world().FindAll(machines);
    for (SquadAI::AIStatemachineManager* machine : machines)
      if (machine->enabled()) {
        machine->StopAllRoutines();
        machine->SetEnabled(false);
      }
  }

  // What a played round shows.
  struct Watch {
    int pickedUp = 0;
    int playerKills = 0;
    int otherKills = 0;
    int shots = 0;
    std::set<std::int64_t> enemies;
    std::vector<engine::Connection> connections;
  };
  void Observe(Watch& watch) {
    std::vector<EnemyHealth*> enemies;
    world().FindAll(enemies);
    for (EnemyHealth* enemy : enemies)
      if (watch.enemies.insert(enemy->gameObject().instanceId()).second)
        watch.connections.push_back(enemy->OnDie.Connect([&watch](const Damage& blow) {
          (blow.source == DamageSource::Player ? watch.playerKills : watch.otherKills) += 1;
        }));
    std::vector<HitscanGun*> guns;
    if (engine::GameObject* player = SessionManager::GetPlayer()) player->GetComponentsInChildren(guns, true);
    for (HitscanGun* gun : guns)
      if (watched_.insert(gun).second) watch.connections.push_back(gun->OnShoot.Connect([&watch] { ++watch.shots; }));
  }

  // The touch recordings play with the touch controls on, as with the program's --touch.
  void UseTouch(PlayerBot::Device device) {
    if (device == PlayerBot::Device::Touch) driver.game()->input().input().Devices().SetMouseAsTouch(true);
  }

  void Replay(const char* file, PlayerBot::Device device) {
    engine::InputReplay::Load load = engine::InputReplay::Read(Recording(file));
    ASSERT_TRUE(load.replay) << load.error;
    UseTouch(device);
    driver.game()->input().StartReplay(std::move(load.replay));
    ASSERT_NO_FATAL_FAILURE(StartRun());
    engine::GameObject* player = SessionManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    const engine::Vec3 start = player->transform().position();
    Watch watch;
    watch.connections.push_back(PlayerWeaponManager::OnPickedUpWeapon.Connect([&watch] { ++watch.pickedUp; }));
    const bool cleared = driver.Until([&] { return world().FindFirst<ContinueMenu>() != nullptr; }, kRoundLimit,
                                      [&] {
                                        HoldEnemies();
                                        Observe(watch);
                                      });
    ASSERT_TRUE(cleared) << "the round-end screen comes up";
    EXPECT_EQ(watch.pickedUp, 1) << "walked to a pickup and swapped for it";
    EXPECT_GT(glm::distance(player->transform().position(), start), 2.0f) << "walked";
    EXPECT_GE(watch.playerKills, 4);
    EXPECT_EQ(watch.otherKills, 0);
    EXPECT_EQ(static_cast<std::size_t>(watch.playerKills), watch.enemies.size()) << "the player shot every enemy dead";
    EXPECT_GT(watch.shots, watch.playerKills) << "with the guns' own shots";
    EXPECT_GT(CashManager::Cash(), 0);
    const engine::ControllerType last = driver.game()->input().Player(0)->LastActiveController().type;
    if (device == PlayerBot::Device::Gamepad) EXPECT_EQ(last, engine::ControllerType::Gamepad);
    else if (device == PlayerBot::Device::Touch) EXPECT_EQ(last, engine::ControllerType::Custom);
    else EXPECT_TRUE(last == engine::ControllerType::Mouse || last == engine::ControllerType::Keyboard);
    EXPECT_EQ(log.Count("'SetFreezeInput' has no receiver"), 0);
  }

  // Plays the round with the scripted player and writes the recording.
  void Write(const char* file, PlayerBot::Device device) {
    auto recorder = engine::InputRecorder::Create(Recording(file));
    ASSERT_NE(recorder, nullptr);
    UseTouch(device);
    driver.game()->input().StartRecording(std::move(recorder));
    ASSERT_NO_FATAL_FAILURE(StartRun());
    PlayerBot bot(device);
    const bool cleared = driver.Until([&] { return world().FindFirst<ContinueMenu>() != nullptr; }, kRoundLimit,
                                      [&] {
                                        HoldEnemies();
                                        for (const engine::InputEvent& event : bot.Decide(world()))
                                          driver.game()->input().QueueEvent(event);
                                      });
    // The last frame's events (releases) go in too.
    for (const engine::InputEvent& event : bot.Decide(world())) driver.game()->input().QueueEvent(event);
    driver.Frames(1);
    ASSERT_TRUE(driver.game()->input().StopRecording());
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(bot.swapped());
  }

  engine::LogCapture log;
  app_testing::GameDriver driver;
  std::set<const HitscanGun*> watched_;
};

// The keyboard and mouse round replayed offscreen, a picture every half second of game time into
// SF_SHOTS_DIR/played-round/ (run with --gtest_also_run_disabled_tests to look at the play).
class PlayedRoundPicturesTest : public PlayedRoundTest {
 protected:
  PlayedRoundPicturesTest() : PlayedRoundTest(GameStack::Display::Offscreen) {}
};

TEST_F(PlayedRoundPicturesTest, DISABLED_PicturesOfTheKeyboardAndMouseRound) {
  if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
  const std::filesystem::path shots = std::filesystem::path(SF_SHOTS_DIR) / "played-round";
  std::filesystem::create_directories(shots);
  engine::InputReplay::Load load = engine::InputReplay::Read(Recording("Round1KeyboardMouse.rec"));
  ASSERT_TRUE(load.replay) << load.error;
  driver.game()->input().StartReplay(std::move(load.replay));
  ASSERT_NO_FATAL_FAILURE(StartRun());
  int picture = 0;
  const bool cleared = driver.Until([&] { return world().FindFirst<ContinueMenu>() != nullptr; }, kRoundLimit,
                                    [&] {
                                      if (world().time().frameCount % 30 != 0) return;
                                      const std::string file = (shots / fmt::format("{:03}.png", picture++)).string();
                                      EXPECT_FALSE(driver.game()->renderer().WriteScreenshot(file));
                                    });
  driver.Frames(60);
  EXPECT_FALSE(driver.game()->renderer().WriteScreenshot((shots / "end.png").string()));
  EXPECT_TRUE(cleared);
}

TEST_F(PlayedRoundTest, KeyboardAndMouseWalkToAPickupSwapAndClearRoundOne) {
  Replay("Round1KeyboardMouse.rec", PlayerBot::Device::KeyboardMouse);
}

TEST_F(PlayedRoundTest, AGamepadWalksToAPickupSwapsAndClearsRoundOne) {
  Replay("Round1Gamepad.rec", PlayerBot::Device::Gamepad);
}

TEST_F(PlayedRoundTest, TouchFingersWalkLookSwapAndShootThroughRoundOne) {
  Replay("Round1Touch.rec", PlayerBot::Device::Touch);
}

TEST_F(PlayedRoundTest, DISABLED_WriteTheKeyboardAndMouseRecording) {
  Write("Round1KeyboardMouse.rec", PlayerBot::Device::KeyboardMouse);
}

TEST_F(PlayedRoundTest, DISABLED_WriteTheGamepadRecording) { Write("Round1Gamepad.rec", PlayerBot::Device::Gamepad); }

TEST_F(PlayedRoundTest, DISABLED_WriteTheTouchRecording) { Write("Round1Touch.rec", PlayerBot::Device::Touch); }

}  // namespace
}  // namespace input_testing
