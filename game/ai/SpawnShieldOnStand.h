#pragma once
// SpawnShieldOnStand: lets a squad enemy raise a force field between itself and the player while
// its state machine runs the state labelled standState, and lower it when the enemy moves on or
// the player outflanks it.
// - A shield rises when none is up, the state is standState, spawnTime has passed and the enemy
//   is not redundant; it then stays at least 10 s unless the state changes.
// - Once those 10 s are over it falls as soon as the player stands more than 105 degrees off its
//   facing. After a fall the next shield may rise 3 s later.
// - When this component goes, its shield falls.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/content/SettingsProblem.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

class Forcefield;

namespace SquadAI {

class AIBlackboard;
class AIController;
class AIStatemachineManager;

class SpawnShieldOnStand : public engine::Component {
 public:
  static constexpr double kKeepSeconds = 10.0;     // a raised shield stays at least this long
  static constexpr double kRecoverSeconds = 3.0;   // a lowered shield can rise again after this
  static constexpr float kOutflankAngle = 105.0f;  // player this far off the facing: outflanked
  static constexpr float kMaxSpawnOffset = 10.0f;  // world units

  // ---- Settings ----
  engine::Ref<AIController> controller;        // default: the AIController on this object
  engine::Ref<AIStatemachineManager> manager;  // default: the controller's, else the one on this object
  engine::Ref<Forcefield> forcefieldTemplate;
  engine::Ref<engine::ParticleSystem> genertatorEffect;  // optional
  std::string standState;                                // the state label that raises the shield
  float spawnOffset = 1.5f;                              // from the enemy toward the player

  // ---- State ----
  AIBlackboard* blackboard = nullptr;  // the controller's, taken at start
  engine::Ref<engine::GameObject> player;
  engine::Ref<Forcefield> currentForcefield;
  bool spawned = false;
  double spawnTime = 0.0;
  engine::Vec3 forcefieldDirection{0.0f, 1.0f, 0.0f};

  SpawnShieldOnStand() = default;
  // Copies the settings only.
  SpawnShieldOnStand(const SpawnShieldOnStand& other);

  // Raises a shield toward the player now.
  void OnStand();
  // Lowers the present shield; no new one for 3 s.
  void OnMove();

  // Content check: a template to spawn, a state name to raise it in and a finite offset of 0 to
  // 10 units; without them no shield could ever rise where it should.
  std::optional<engine::SettingsProblem> CheckSettings() const;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  bool InStandState() const;
};

}  // namespace SquadAI
