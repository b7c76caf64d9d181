// Autoplay through the shipped content, headless: whole runs by the bot from the world menu to
// the post-game screens; the report is the same text for the same seed, world and skill, and its
// figures agree with the game's own counters (the squads' dead, the cash manager, experience).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "GameDriver.h"
#include "app/ProgramOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputReplay.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/bot/AutoplayPilot.h"
#include "game/bot/AutoplayReport.h"
#include "game/bot/BotInput.h"
#include "game/economy/CashManager.h"
#include "game/input/RecordedPlayerInput.h"
#include "game/input/StandardPlayerInput.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

using InputSystem::AutoplayPilot;

constexpr int kSimulation = 0;
constexpr double kRunLimit = 600.0;  // game seconds; a run that lasts longer fails the test

// One whole run on a fresh game, as `squadfall --autoplay --runs 1 --seed N` plays it;
// `eachFrame` sees the pilot after every frame. `adjust` changes the program's options (an input
// recording to write or to replay) and `playedBy` says who plays the rounds.
template <typename EachFrame>
InputSystem::RunRecord PlayRun(const std::string& name, std::uint64_t seed, float skill, EachFrame eachFrame,
                               const std::function<void(ProgramOptions&)>& adjust = {},
                               AutoplayPilot::Player playedBy = AutoplayPilot::Player::Bot) {
  engine::GlobalRandom().Seed(seed);
  GameDriver driver(GameStack::Display::Headless, name, 1280, 720, adjust);
  EXPECT_NE(driver.game(), nullptr);
  if (!driver.game() || !driver.game()->EnterScene("MainMenu")) return {};
  AutoplayPilot pilot(driver.world(), kSimulation, "Simulation", skill, seed, playedBy);
  const bool finished = driver.Until([&] { return pilot.Finished(); }, kRunLimit, [&] {
    pilot.AfterFrame();
    eachFrame(driver, pilot);
  });
  EXPECT_TRUE(finished) << "the run ends within " << kRunLimit << " s of game time";
  EXPECT_EQ(pilot.stage(), AutoplayPilot::Stage::Done) << pilot.failure();
  return pilot.record();
}

// How far a run of world `worldIndex` got: the round being played when it stopped (at the
// start of round `stopAt`, or at the run's end), and the health packs used by then.
struct RunProgress {
  int round = 0;
  int heals = 0;
  std::string failure;
};

RunProgress PlayWorldUntilRound(int worldIndex, std::uint64_t seed, float skill, int stopAt) {
  engine::GlobalRandom().Seed(seed);
  GameDriver driver(GameStack::Display::Headless, "autoplay-rounds");
  EXPECT_NE(driver.game(), nullptr);
  if (!driver.game() || !driver.game()->EnterScene("MainMenu")) return {};
  AutoplayPilot pilot(driver.world(), worldIndex, InstanceSessionManager::WorldName(worldIndex), skill, seed);
  const auto reached = [&] { return pilot.stage() == AutoplayPilot::Stage::Playing && pilot.round() >= stopAt; };
  driver.Until([&] { return pilot.Finished() || reached(); }, kRunLimit, [&] { pilot.AfterFrame(); });
  return RunProgress{pilot.round(), pilot.record().heals, pilot.failure()};
}

InputSystem::RunRecord PlayRun(const std::string& name, std::uint64_t seed, float skill) {
  return PlayRun(name, seed, skill, [](GameDriver&, const AutoplayPilot&) {});
}

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() { engine::SetConsoleLogging(false); }
  ~AutoplayTest() override { engine::SetConsoleLogging(true); }
};

TEST_F(AutoplayTest, TheSameSeedWorldAndSkillGiveTheSameReportByteForByte) {
  const std::string first = InputSystem::AutoplayReport::Text({PlayRun("autoplay-same", 11, 1.0f)});
  const std::string again = InputSystem::AutoplayReport::Text({PlayRun("autoplay-same", 11, 1.0f)});
  EXPECT_EQ(first, again);
  const std::string other = InputSystem::AutoplayReport::Text({PlayRun("autoplay-other", 12, 1.0f)});
  EXPECT_NE(first, other) << "another seed plays another run";
}

TEST_F(AutoplayTest, TheBotPlaysThroughThePlayersInputAndTheReportAgreesWithTheGamesCounters) {
  int roundEnds = 0, cleared = 0, botsChecked = 0;
  AutoplayPilot::Stage before = AutoplayPilot::Stage::Menu;
  const InputSystem::RunRecord run = PlayRun("autoplay-counters", 3, 1.0f, [&](GameDriver& driver,
                                                                              const AutoplayPilot& pilot) {
    const AutoplayPilot::Stage now = pilot.stage();
    if (now == AutoplayPilot::Stage::Playing && before != now) {
      // The bot is the player's input source; the human's is switched off, not removed.
      engine::GameObject* player = driver.world().FindWithTag("Player");
      ASSERT_NE(player, nullptr);
      EXPECT_NE(player->GetComponent<InputSystem::BotInput>(), nullptr);
      const auto* human = player->GetComponent<InputSystem::StandardPlayerInput>();
      ASSERT_NE(human, nullptr);
      EXPECT_FALSE(human->enabled());
      ++botsChecked;
    }
    const bool roundOver = before == AutoplayPilot::Stage::Playing && now != before;
    if (roundOver) {
      // The round just ended (its end screen, or the bot's death): every enemy of the level
      // that is gone died once and was counted once, and the cash manager holds what the round
      // earned (the bot never buys the Investment, so rounds start at 0).
      ++roundEnds;
      const InputSystem::RoundRecord& round = pilot.record().rounds.back();
      ASSERT_TRUE(SquadAI::AIManager::SquadManager);
      const auto& squad = SquadAI::AIManager::SquadManager->AISquad;
      int gone = 0;
      for (const auto& member : squad) gone += member ? 0 : 1;
      EXPECT_EQ(round.kills, gone) << "round " << round.round;
      EXPECT_EQ(CashManager::Cash(), round.cashEarned) << "round " << round.round;
      EXPECT_EQ(round.cleared, now == AutoplayPilot::Stage::RoundEnd);
      if (round.cleared) {
        EXPECT_EQ(gone, static_cast<int>(squad.size())) << "a cleared level has no enemy left";
        ++cleared;
      }
    }
    before = now;
  });
  EXPECT_EQ(roundEnds, static_cast<int>(run.rounds.size()));
  EXPECT_EQ(cleared, roundEnds - 1) << "every round but the last was cleared";
  EXPECT_EQ(botsChecked, static_cast<int>(run.rounds.size()));
  ASSERT_FALSE(run.rounds.empty());
  EXPECT_EQ(run.roundsReached, run.rounds.back().round);
  EXPECT_FALSE(run.rounds.back().cleared) << "the run ends with the bot's death";
  int kills = 0, cash = 0;
  for (const InputSystem::RoundRecord& round : run.rounds) {
    kills += round.kills;
    cash += round.cashEarned;
  }
  EXPECT_EQ(kills, run.Kills());
  EXPECT_EQ(cash, run.cashEarned);
  int byWeapon = 0;
  for (const auto& [weapon, count] : run.killsByWeapon) byWeapon += count;
  EXPECT_EQ(byWeapon, run.Kills()) << "every enemy fell to the bot's guns";
  EXPECT_GT(run.shotsFired, run.shotsHit);
  EXPECT_GE(run.shotsHit, run.Kills()) << "a kill takes at least one hit";
  EXPECT_LE(run.cashSpent, run.cashEarned);
  EXPECT_EQ(run.perksBought.empty(), run.cashSpent == 0);
  EXPECT_EQ(run.stars, SessionManager::CalculateNumberOfStars(run.roundsReached));
  EXPECT_GT(run.experience, 0) << "the post-game stored what the run earned";
  EXPECT_FALSE(run.stuckRound);
  EXPECT_NE(run.killedByKind, "");
}

// The bot's decisions reach no device, so a recording of an autoplay run keeps them per step;
// replayed in the bot's place they play the same run to the same end, and only they do: the
// same recording with every shot taken out ends another way.
TEST_F(AutoplayTest, ARecordedRunReplaysToTheSameEndFromItsRecordedDecisions) {
  constexpr std::uint64_t kSeed = 5;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string recording = (folder / ("sf-autoplay-" + std::to_string(::getpid()) + ".rec")).string();
  const std::string unarmed = (folder / ("sf-autoplay-unarmed-" + std::to_string(::getpid()) + ".rec")).string();
  const auto none = [](GameDriver&, const AutoplayPilot&) {};
  const InputSystem::RunRecord recorded =
      PlayRun("autoplay-record", kSeed, 1.0f, none, [&](ProgramOptions& o) { o.recordInput = recording; });
  ASSERT_GT(recorded.Kills(), 0);
  engine::InputReplay::Load load = engine::InputReplay::Read(recording);
  ASSERT_TRUE(load.replay) << load.error;
  EXPECT_GT(load.replay->SampleCount(), 60u * 30u) << "a sample for every step of the rounds";

  std::int64_t missing = 0;
  int botsSeen = 0;
  const auto watch = [&](GameDriver& driver, const AutoplayPilot&) {
    engine::GameObject* player = driver.world().FindWithTag("Player");
    if (!player) return;
    botsSeen += player->GetComponent<InputSystem::BotInput>() ? 1 : 0;
    if (const auto* source = player->GetComponent<InputSystem::RecordedPlayerInput>())
      missing = std::max(missing, source->MissingSteps());
  };
  const auto replayFrom = [](const std::string& path) {
    return [path](ProgramOptions& o) { o.replayInput = path; };
  };
  const InputSystem::RunRecord replayed =
      PlayRun("autoplay-replay", kSeed, 1.0f, watch, replayFrom(recording), AutoplayPilot::Player::Recording);
  EXPECT_EQ(InputSystem::AutoplayReport::Text({replayed}), InputSystem::AutoplayReport::Text({recorded}));
  EXPECT_EQ(missing, 0) << "every step of the replay found its sample";
  EXPECT_EQ(botsSeen, 0) << "no bot decides in a replay";

  std::ifstream in(recording);
  std::ofstream out(unarmed);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, step, x, y, look;
    std::uint32_t flags = 0;
    if (line.starts_with("S ") && (words >> kind >> step >> x >> y >> look >> flags))
      line = fmt::format("S {} {} {} {} {}", step, x, y, look, flags & ~InputSystem::RecordedPlayerInput::kShoot);
    out << line << '\n';
  }
  out.close();
  const InputSystem::RunRecord withoutShots = PlayRun("autoplay-unarmed", kSeed, 1.0f, none, replayFrom(unarmed),
                                                      AutoplayPilot::Player::Recording);
  EXPECT_EQ(withoutShots.shotsFired, 0);
  EXPECT_EQ(withoutShots.Kills(), 0);
  std::filesystem::remove(recording);
  std::filesystem::remove(unarmed);
}

// A strong player (skill 1) clears the first two rounds of every world: the Easy tier is within
// reach of a competent player who takes cover, picks up health packs and heals. One fixed seed;
// most seeds do the same (the run stops at round 3 to keep the test short).
TEST_F(AutoplayTest, AStrongBotReachesRoundThreeOfEveryWorld) {
  constexpr std::uint64_t kSeed = 1;
  constexpr int kRound = 3;
  int heals = 0;
  for (const int worldIndex : AutoplayWorldIndices("all")) {
    const RunProgress run = PlayWorldUntilRound(worldIndex, kSeed, 1.0f, kRound);
    EXPECT_GE(run.round, kRound) << InstanceSessionManager::WorldName(worldIndex) << ": " << run.failure;
    heals += run.heals;
  }
  EXPECT_GT(heals, 0) << "the bot picks up health packs and heals with them";
}

}  // namespace
}  // namespace app_testing
