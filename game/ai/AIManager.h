#pragma once
// AIManager: the level's squad manager.
// - Roster: the static instance, the squad list, spawning into it, and a continuous pass that
//   visits one living member per frame, counts the living and times a lone survivor. For each
//   living standard member (not a CustomAIController) the pass runs CheckGrenades, then
//   PushOnLastAlive.
// - Tactics: every 3 s it notes whether the player stayed within 5 of where he was; a player who
//   stays put draws at most one grenade every 9 s (none in the first 5 s). A background scan
//   visits one cover point per coverUpdateDelayTime and at most one candidate enemy per frame,
//   handing out covers and attack positions; it never costs more than that in any frame.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ai/AIStatemachineManager.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController;
class CoverPoint;

class AIManager : public engine::Component {
 public:
  // The latest grenade the squad ordered, for the debug view.
  struct GrenadeOrder {
    engine::Ref<AIController> thrower;
    double time = 0.0;          // game time of the order
    engine::Vec3 from{0.0f};    // the thrower's position then
    engine::Vec3 target{0.0f};  // the player's position then
  };

  static constexpr double kGrenadeStartDelay = 5.0;  // seconds from the start to the first grenade
  static constexpr double kGrenadeInterval = 9.0;    // seconds between two grenades of the squad
  static constexpr float kGrenadeMaxDistance = 25.0f;
  static constexpr float kGrenadeMinDistance = 7.0f;
  static constexpr float kMovementPeriod = 3.0f;  // seconds between two movement checks
  static constexpr float kStillDistance = 5.0f;   // less than this per period counts as still
  static constexpr float kCoverDirectionDot = 0.75f;  // a cover at least this much toward the player is refused
  static constexpr float kAttackMinPlayerDistance = 3.0f;
  static constexpr int kPushAliveCount = 2;  // survivors at most this many push when a wave comes

  // The level's squad manager, set at its creation (the last created one wins).
  inline static engine::Ref<AIManager> SquadManager;

  // ---- Roster ----
  engine::Ref<engine::GameObject> player;          // the player (content)
  std::vector<engine::Ref<AIController>> AISquad;  // every enemy of the level; entries of destroyed enemies stay
  bool iteratingOverAis = false;                   // a squad pass is running
  int aliveCount = 0;                              // living members counted by the last completed pass
  double cheeseTime = 0.0;  // game time from which a single survivor lingers; 0 when not one alive

  // ---- Tactics settings ----
  float coverRange = 20.0f;            // farthest an enemy may be from a cover given to it
  float antiCoverRange = 30.0f;        // farthest an attack position may be from the player
  float coverUpdateDelayTime = 0.1f;   // seconds after each cover point; <= 0: no cover scan
  bool allowGrenades = true;           // the squad may throw grenades in this level

  // ---- Tactics state ----
  std::vector<engine::Ref<CoverPoint>> coverPoints;  // every cover point, shuffled at the start
  bool playerStill = false;            // the player moved less than 5 in the last 3 s
  engine::Vec3 lastPosition{0.0f};     // the player's position at the last movement check
  double nextGrenadeThrow = 0.0;       // no grenade before this game time

  bool AllDead() const { return aliveCount <= 0; }
  bool OneLeft() const;
  const std::vector<engine::Ref<CoverPoint>>& Cover() const { return coverPoints; }
  const std::optional<GrenadeOrder>& LastGrenade() const { return lastGrenade_; }

  // Spawns a copy of the enemy template at the pose and appends the copy's controller to AISquad.
  AIController* SpawnNewAI(const AIController& newAI, const engine::Vec3& spawnPos, const engine::Quat& rot);
  // Loads machine `s` on the enemy's state machine manager; nothing without an enemy or manager.
  void LoadNewAISM(AIController* ai, StateMachines s);

  // Orders a grenade at the player (ThrowGrenade, then no other for 9 s, log "Grenade") when, in
  // this order: he stays put; the squad's pause is over; the level and this enemy allow it; it
  // sees him or lost him only moments ago; it stands, not walked by a keep-clear zone; it is
  // more than 7 and less than 25 from him.
  void CheckGrenades(AIController& ai);
  // While a new wave is out and at most two are alive, turns the enemy into a pusher.
  void PushOnLastAlive(AIController& ai);
  // playerStill = the player moved less than 5 since the last check; remembers his position.
  void TrackPlayerMovement();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine SquadIteration();
  engine::Routine UpdateCover();
  void CollectCoverPoints();

  std::vector<engine::Ref<AIController>> passSquad_;   // the running pass's copy of AISquad
  std::vector<engine::Ref<AIController>> coverSquad_;  // the cover scan's copy, shared by both hand-outs
  std::size_t coverPointer_ = 0;
  std::size_t attackPointer_ = 0;
  std::optional<GrenadeOrder> lastGrenade_;
};

}  // namespace SquadAI
