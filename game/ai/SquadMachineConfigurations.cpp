/*
 * Turns a machine configuration and a manager into a newly made state machine that the caller
 * owns, and leaves the matching label on the manager on the way. Build picks the case; the plain
 * attack goes on to AttackFor, which chooses by the manager's AIType, and the two cover cases pass
 * through FollowSquadLeader first, so the leader is in place before the machine exists. The class
 * adds no fields of its own, so one const instance can serve many managers.
 */
#include "game/ai/SquadMachineConfigurations.h"

#include "engine/core/Random.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/BlitzFlank.h"
#include "game/ai/CoverFollow.h"
#include "game/ai/CoverTrail.h"
#include "game/ai/DefensiveAttack.h"
#include "game/ai/DeffensiveAssault.h"
#include "game/ai/FlankAssault.h"
#include "game/ai/LookAroundAttack.h"
#include "game/ai/OffensiveAssault.h"
#include "game/ai/Patrol.h"
#include "game/ai/SimpleAttack.h"
#include "game/ai/SquadApproach.h"

namespace SquadAI {
namespace {

std::unique_ptr<AIStatemachine> AttackFor(AIStatemachineManager& manager) {
  using EnemyType = AIStatemachineManager::EnemyType;
  // The default branch means this always yields a machine, unlike Build.
  switch (manager.AIType) {
    case EnemyType::Simple: manager.statemachine = "simple "; return std::make_unique<SimpleAttack>();
    case EnemyType::Pusher: manager.statemachine = "pusher "; return std::make_unique<OffensiveAssault>();
    case EnemyType::Defender: manager.statemachine = "passive "; return std::make_unique<DeffensiveAssault>();
    default: manager.statemachine = "flank "; return std::make_unique<FlankAssault>();
  }
}

// The follower machines walk with the leader the blackboard names.
void FollowSquadLeader(AIStatemachineManager& manager) {
  // Without a blackboard nothing is copied, yet hasLeader is still set below, so the flag alone
  // does not prove that targetBuffer[0] holds a leader.
  if (AIBlackboard* blackboard = manager.Blackboard()) blackboard->targetBuffer[0] = blackboard->squadLeader;
  manager.hasLeader = true;
}

}  // namespace

std::unique_ptr<AIStatemachine> SquadMachineConfigurations::Build(MachineConfiguration which,
                                                                  AIStatemachineManager& manager) const {
  switch (which) {
    case MachineConfiguration::Attack: return AttackFor(manager);
    case MachineConfiguration::BlitzFlank: manager.statemachine = "Flank "; return std::make_unique<BlitzFlank>();
    case MachineConfiguration::Patrol: {
      // Draws 0 to 5 give LookAroundAttack, six in ten, and 6 to 9 give Patrol. Both carry the
      // same label, so the label cannot tell them apart.
      const int draw = engine::GlobalRandom().Range(0, 10);
      manager.statemachine = "patrol";
      if (draw < 6) return std::make_unique<LookAroundAttack>();
      return std::make_unique<Patrol>();
    }
    case MachineConfiguration::FrontCover:
      FollowSquadLeader(manager);
      manager.statemachine = "cover front";
      return std::make_unique<CoverFollow>();
    case MachineConfiguration::BackCover:
      FollowSquadLeader(manager);
      manager.statemachine = "cover back";
      return std::make_unique<CoverTrail>();
    case MachineConfiguration::CautiousAttack:
      manager.statemachine = "catious attack ";
      return std::make_unique<DefensiveAttack>();
    case MachineConfiguration::SquadLeader: manager.statemachine = "lead "; return std::make_unique<SquadApproach>();
  }
  // Reached only when the value matches none of the cases; the manager's label then stays as it
  // was.
  return nullptr;
}

const SquadMachineConfigurations& SquadMachineConfigurations::Instance() {
  static const SquadMachineConfigurations instance;
  return instance;
}

}  // namespace SquadAI
