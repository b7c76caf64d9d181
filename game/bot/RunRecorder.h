#pragma once
// RunRecorder: watches one autoplay run frame by frame and fills its RunRecord: every squad
// member that appears is followed until it dies (its kind, the bot's weapon at its death, its
// time in cover, at attack positions, moving and shooting, its flank routes, whether it stopped
// making progress, its flank searches, its turn into a pusher as a last survivor); the grenades that fly (objects named "Grenade" with a rigid body) and those
// whose explosion hurts the bot, the force fields raised; the bot's shots and hits, the cash
// gained, the health packs used, and who fired last before the bot's death. It also knows how long the round has been quiet (no kill, no damage either way).
// Listeners are members, so they go with the recorder.
#include <memory>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bot/RunRecord.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace SquadAI {
class AIController;
}
class Weapon;

namespace InputSystem {

class RunRecorder {
 public:
  static constexpr double kStuckSeconds = 10.0;   // an enemy this long without progress is stuck
  static constexpr float kProgressDistance = 1.0f;
  // Within these of the point it holds an enemy counts as at its cover or attack position: the
  // distances at which the squad's own move states count as arrived.
  static constexpr float kCoverReach = 3.5f;
  static constexpr float kAttackReach = 2.0f;
  // A flank route's end counts as reached within the arrival radius of the flank machines'
  // waypoint states: there the walker moves on to the player.
  static constexpr float kRouteEndReach = 6.0f;
  // The state label of the squad's flank search.
  static constexpr const char* kFlankSearchState = "Calculating Flank";
  static constexpr float kMovingSpeed = 0.5f;      // units/s of a body counted as moving

  explicit RunRecorder(RunRecord& record) : record_(record) {}
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // A round begins now in `level`; the round's player is `player` (may be null).
  void RoundStarted(engine::World& world, int round, const std::string& level, engine::GameObject* player);
  // The round ends now: with its end screen (`cleared`) or the bot's death.
  void RoundEnded(engine::World& world, bool cleared);
  // One frame of a round: new squad members, the enemies' activities, the bot's weapons.
  void Frame(engine::World& world);
  // Game time since the last kill or damage dealt or taken in this round.
  double QuietSeconds(const engine::World& world) const;
  // Enemies that died in the round so far.
  int RoundKills() const { return round_.kills; }

 private:
  struct Enemy {
    engine::Ref<SquadAI::AIController> brain;
    std::string kind;
    engine::Vec3 last{0.0f};
    engine::Vec3 anchor{0.0f};
    double anchorAt = 0.0;
    bool stuckReported = false;
    std::optional<engine::Vec3> routeEnd;  // end of the flank route delivered last, until walked
    bool hadRoute = false;
    bool searching = false;  // its state was the flank search at the last look
    bool pusher = false;     // its machine was the pusher's at the last look
    engine::Connection died, hurt, shielded, shot;
  };
  struct Gun {
    engine::Ref<Weapon> weapon;
    engine::Connection shot, hit;
  };

  void Follow(engine::World& world, SquadAI::AIController& brain);
  void Observe(engine::World& world, Enemy& enemy, float dt);
  void WatchGuns(engine::World& world);
  void CountGrenadesAndShields(engine::World& world);
  void Activity(double now) { lastActivity_ = now; }

  RunRecord& record_;
  RoundRecord round_;
  double roundStart_ = 0.0;
  double lastActivity_ = 0.0;
  double now_ = 0.0;
  std::vector<std::unique_ptr<Enemy>> enemies_;
  std::vector<std::unique_ptr<Gun>> guns_;
  engine::Ref<engine::GameObject> player_;
  engine::Connection cashGained_, playerHurt_, playerDied_, healed_;
  std::string lastShooterKind_, lastShooterWeapon_;
  bool inRound_ = false;
  std::set<std::int64_t> grenadesSeen_, shieldsSeen_;  // instance ids, this round
  int frame_ = 0;
};

}  // namespace InputSystem
