#pragma once
// AutoplayPilot: plays one whole run as a person at the controls would, from the main menu's
// world choice to the post-game screens and back to the menu. It presses the menu's buttons
// (world, play), hands each round's player to a BotInput (the human's source is disabled, the
// input freeze carried over; or, replaying a recorded run, to a RecordedPlayerInput that writes
// the bot's recorded decisions again), buys perks at every round end by a fixed order of preference while
// cash lasts, presses CONTINUE, and waits out the post-game screens. A RunRecorder fills the
// run's record meanwhile. A round with no kill and no damage for kQuietLimit of game time is a
// stuck round: it is recorded, and the bot's player is killed so the run ends.
// The owner calls AfterFrame after every world frame; a stage that does not end within its
// time limit fails the run, with the reason.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/bot/RunRecord.h"
#include "game/bot/RunRecorder.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace InputSystem {

class AutoplayPilot {
 public:
  static constexpr double kQuietLimit = 120.0;
  enum class Stage { Menu, Entering, Playing, RoundEnd, PostGame, Done, Failed };
  // Who plays the rounds: a bot deciding (its decisions go into an input recording when one is
  // being written), or the input replay's recorded decisions.
  enum class Player { Bot, Recording };

  // A run of the world at `worldIndex` of the world menu, named `worldName` in the record, by a
  // bot of `skill` (0..1) whose random source starts from `seed`.
  AutoplayPilot(engine::World& world, int worldIndex, std::string worldName, float skill, std::uint64_t seed,
                Player player = Player::Bot);

  void AfterFrame();

  Stage stage() const { return stage_; }
  bool Finished() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }
  const std::string& failure() const { return failure_; }
  const RunRecord& record() const { return record_; }
  // For the progress line: the round being played, the kills so far, the bot's health share.
  int round() const;
  float healthShare() const;

 private:
  void Fail(const std::string& why);
  void Enter(Stage stage);
  // Marks the menu's tutorial as offered, so that play starts the chosen world.
  void SkipTutorial();
  bool PressButton(const std::string& method, std::optional<int> argument = std::nullopt);
  bool PressButtonLabelled(const std::string& label);
  engine::GameObject* TakeOverPlayer();
  void BuyPerks();

  engine::World& world_;
  int worldIndex_;
  float skill_;
  std::uint64_t seed_;
  Player playedBy_;
  RunRecord record_;
  RunRecorder recorder_{record_};
  Stage stage_ = Stage::Menu;
  double stageStart_ = 0.0;
  double runStart_ = 0.0;
  int botsMade_ = 0;
  engine::Ref<engine::GameObject> player_;
  std::string failure_;
};

}  // namespace InputSystem
