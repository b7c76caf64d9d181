/*
 * Raises and lowers a force field according to the enemy's state label, two timers and the
 * player's bearing. OnStart resolves the references, then OnUpdate decides and calls OnStand to
 * raise or OnMove to lower. They share spawnTime, which means the end of the minimum stay while a
 * shield is up and the earliest next rise while none is. forcefieldDirection holds the facing of
 * the last shield for the outflanking test.
 */
#include "game/ai/SpawnShieldOnStand.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/enemies/Forcefield.h"

namespace SquadAI {

using engine::Vec3;

// Runtime state keeps its defaults, so a copy starts with no shield and does not point at the one
// its source raised.
SpawnShieldOnStand::SpawnShieldOnStand(const SpawnShieldOnStand& other)
    : engine::Component(other),
      controller(other.controller),
      manager(other.manager),
      forcefieldTemplate(other.forcefieldTemplate),
      genertatorEffect(other.genertatorEffect),
      standState(other.standState),
      spawnOffset(other.spawnOffset) {}

std::optional<engine::SettingsProblem> SpawnShieldOnStand::CheckSettings() const {
  if (!forcefieldTemplate)
    return engine::SettingsProblem{"forcefieldTemplate", "names no force field template: no shield could ever rise"};
  if (standState.empty())
    return engine::SettingsProblem{"standState", "is empty: no state would ever raise the shield"};
  // The finite test is needed because NaN compares false against both bounds and would otherwise
  // pass.
  if (!std::isfinite(spawnOffset) || spawnOffset < 0.0f || spawnOffset > kMaxSpawnOffset)
    return engine::SettingsProblem{"spawnOffset", fmt::format("{} is outside 0 to {}", spawnOffset, kMaxSpawnOffset)};
  return std::nullopt;
}

void SpawnShieldOnStand::OnStart() {
  if (!controller) controller = gameObject().GetComponent<AIController>();
  // Runs after the controller is resolved, since the controller's own machine is preferred over
  // one found on this object.
  if (!manager && controller) manager = controller->stateMachine;
  if (!manager) manager = gameObject().GetComponent<AIStatemachineManager>();
  // The player is taken only here; without a squad manager at start it stays as it was, and
  // OnUpdate returns early while it is empty.
  if (AIManager* squad = AIManager::SquadManager.get()) player = squad->player;
  blackboard = controller ? controller->Blackboard() : nullptr;
}

bool SpawnShieldOnStand::InStandState() const { return manager && manager->state == standState; }

void SpawnShieldOnStand::OnUpdate() {
  engine::GameObject* target = player.get();
  if (!target) return;
  const double now = world().time().time;
  const bool standing = InStandState();
  // Redundancy only blocks a new shield; it does not lower one already up.
  const bool redundant = controller && controller->Blackboard() && controller->Blackboard()->redundant;
  if (!spawned && standing && now > spawnTime && !redundant) {
    OnStand();
    spawned = true;
    // Raised at time 20, the shield is kept whatever the player's angle until 30; leaving the
    // state still lowers it.
    spawnTime = now + kKeepSeconds;
  }
  const Vec3 toPlayer = target->transform().position() - transform().position();
  // Before the first shield the direction is straight up, so a player at the same height is 90
  // degrees off, under the 105 limit, and keep is true.
  const bool keep = engine::Angle(forcefieldDirection, toPlayer) < kOutflankAngle || now < spawnTime;
  // The second half applies with no shield up: once spawnTime has passed and the player is 105
  // degrees or more off the last facing, OnMove starts the 3-second wait again.
  if ((spawned && (!keep || !standing)) || (!spawned && !keep)) {
    OnMove();
    spawned = false;
  }
}

void SpawnShieldOnStand::OnStand() {
  engine::GameObject* target = player.get();
  if (!forcefieldTemplate || !target) return;
  const Vec3 playerPosition = target->transform().position();
  const Vec3 toward = engine::SafeNormalize(playerPosition - transform().position());
  engine::Pose pose;
  pose.position = transform().position() + spawnOffset * toward;
  Forcefield* shield = world().Spawn(*forcefieldTemplate, pose);
  if (!shield) return;
  engine::Transform& field = shield->transform();
  // Aims at the player's x and z but at the field's own height, so the shield stands upright even
  // when the player is above or below.
  field.LookAt(Vec3(playerPosition.x, field.position().y, playerPosition.z));
  // Stored as a copy, so the angle test still has a facing after the shield is gone.
  forcefieldDirection = field.forward();
  currentForcefield = shield;
  if (engine::ParticleSystem* effect = genertatorEffect.get()) effect->Play();
}

void SpawnShieldOnStand::OnMove() {
  // Set even when there is no shield to lower, so a call always delays the next rise.
  spawnTime = world().time().time + kRecoverSeconds;
  if (Forcefield* shield = currentForcefield.get()) shield->InitiateFall();
  if (engine::ParticleSystem* effect = genertatorEffect.get()) effect->Stop();
}

// The shield is spawned into the world without a parent here, so it has to be told to fall when
// this component goes.
void SpawnShieldOnStand::OnDestroyed() {
  if (Forcefield* shield = currentForcefield.get()) shield->InitiateFall();
}

void SpawnShieldOnStand::Register(engine::TypeRegistry& registry) {
  registry.Component<SpawnShieldOnStand>("SpawnShieldOnStand")
      .Field("controller", &SpawnShieldOnStand::controller)
      .Field("manager", &SpawnShieldOnStand::manager)
      .Field("forcefieldTemplate", &SpawnShieldOnStand::forcefieldTemplate)
      .Field("genertatorEffect", &SpawnShieldOnStand::genertatorEffect)
      .Field("standState", &SpawnShieldOnStand::standState)
      .Field("spawnOffset", &SpawnShieldOnStand::spawnOffset);
}

}  // namespace SquadAI
