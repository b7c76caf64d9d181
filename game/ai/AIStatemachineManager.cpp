/*
 * Decides which behaviour machine drives one enemy and swaps it when circumstances change. OnStart
 * links the controller, subscribes to advances and loads the opening; OnUpdate lets the machine
 * test its table, then checks for a lost leader and last for the end of a patrol. For a swap made
 * here, the caller stops the routines and clears patrolling_, Configure has the machine built, and
 * Install retires the old one and starts the new. The machine reports back through
 * RecordStateChange.
 */
#include "game/ai/AIStatemachineManager.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIStatemachine.h"
#include "game/enemies/EnemyUpdateOrder.h"

namespace SquadAI {

// The unique_ptr members rule out a default copy, so the settings are listed by hand: a new
// setting left out here would silently keep its default in the copy.
AIStatemachineManager::AIStatemachineManager(const AIStatemachineManager& other)
    : engine::Component(other),
      controller(other.controller),
      flankMask(other.flankMask),
      AIType(other.AIType),
      openingMachine(other.openingMachine),
      alertMachine(other.alertMachine),
      patrolSeconds(other.patrolSeconds),
      configurations(other.configurations) {}

// Defined here because destroying the unique_ptr members needs the full AIStatemachine, which the
// header only forward declares.
AIStatemachineManager::~AIStatemachineManager() = default;

AIBlackboard* AIStatemachineManager::Blackboard() const {
  AIController* owner = linked_.get();
  return owner ? owner->Blackboard() : nullptr;
}

ComponentBlackboard* AIStatemachineManager::Components() const {
  AIController* owner = linked_.get();
  return owner ? &owner->components : nullptr;
}

void AIStatemachineManager::OnStart() {
  // The link comes first because Components and Blackboard read linked_, not controller; changing
  // controller later does not affect them.
  linked_ = controller;
  ComponentBlackboard* components = Components();
  if (!components || !Blackboard()) {
    engine::Log("State machine manager without a controller blackboard");
    return;
  }
  advanceConnection_ = components->OnAdvance.Connect([this] { AdvanceState(); });
  LoadNewSM(openingMachine);
  // LoadNewSM clears patrolling_, so the flag is set after it. With patrolSeconds 30 and a start
  // at 12 s, the patrol ends at 42 s.
  patrolling_ = openingMachine == StateMachines::Patrol;
  patrolEnds_ = world().time().time + patrolSeconds;
}

int AIStatemachineManager::UpdateGroup() const { return EnemyUpdateOrder::kStatemachines; }

void AIStatemachineManager::OnUpdate() {
  retired_.clear();
  if (machine_) {
    machine_->EvaluateTransitions();
    if (machine_) currentState = machine_->currentState;
  }
  if (hasLeader) {
    AIBlackboard* blackboard = Blackboard();
    // The replacement clears patrolling_, so the patrol check below cannot load a second machine
    // in the same update.
    if (blackboard && !blackboard->squadLeader) ReplaceLostLeaderMachine();
  }
  if (patrolling_ && PatrolOver()) LoadNewSM(alertMachine);
}

bool AIStatemachineManager::PatrolOver() const {
  const AIBlackboard* blackboard = Blackboard();
  if (!blackboard) return false;
  if (AIBlackboard::PlayerSpotted() && blackboard->LostPlayer()) return true;
  return patrolSeconds > 0.0f && world().time().time >= patrolEnds_;
}

void AIStatemachineManager::ReplaceLostLeaderMachine() {
  const int draw = engine::GlobalRandom().Range(0, 10);
  float distance = 0.0f;
  if (AIController* owner = linked_.get())
    if (engine::GameObject* player = owner->Player.get())
      distance = glm::distance(transform().position(), player->transform().position());
  StopAllRoutines();
  patrolling_ = false;
  // Without a controller or player the distance is still 0, which picks the attack. A draw of 3 at
  // distance 20 gives the blitz flank, 3 at 16 the attack, and 8 the attack at any distance.
  if (draw > 5 || distance < kLeaderLostAttackDistance) ConfigureAttack();
  else ConfigureBlitzFlank();
  // Left true, it would make the next update replace the new machine as well while squadLeader is
  // still empty.
  hasLeader = false;
}

void AIStatemachineManager::AdvanceState() {
  if (machine_) machine_->AdvanceState();
}

void AIStatemachineManager::LoadNewSM(StateMachines selectedMachine) {
  StopAllRoutines();
  patrolling_ = false;
  switch (selectedMachine) {
    case StateMachines::BlitzFlank: ConfigureBlitzFlank(); break;
    case StateMachines::Patrol: ConfigurePatrol(); break;
    case StateMachines::SquadApproach: ConfigureSquadLeader(); break;
    case StateMachines::FrontCover: ConfigureFrontCover(); break;
    case StateMachines::BackCover: ConfigureBackCover(); break;
    case StateMachines::CautiousApproach: ConfigureCautiousAttack(); break;
    default: ConfigureAttack(); break;
  }
}

void AIStatemachineManager::ReEvaluateAttack(EnemyType newType) {
  AIType = newType;
  StopAllRoutines();
  patrolling_ = false;
  ConfigureAttack();
}

// patrolling_ stays false, so unlike the patrol opening this patrol is not ended by the alert or
// by patrolSeconds.
void AIStatemachineManager::FallOutOfState() {
  StopAllRoutines();
  patrolling_ = false;
  ConfigurePatrol();
}

void AIStatemachineManager::Configure(MachineConfiguration which) {
  if (!configurations) {
    engine::Log("State machine manager has no machine configurations");
    return;
  }
  Install(configurations->Build(which, *this));
}

void AIStatemachineManager::Install(std::unique_ptr<AIStatemachine> machine) {
  if (!machine) return;
  // Several swaps can happen between two updates; each adds its old machine to the list.
  if (machine_) retired_.push_back(std::move(machine_));
  machine_ = std::move(machine);
  machine_->Init(*this);
  machine_->StartStatemachine();
  currentState = machine_->currentState;
}

void AIStatemachineManager::RecordStateChange(StateChangeCause cause, int fromState, int toState,
                                              const AITransition* row, int rowIndex) {
  // The label belongs to the state that wrote it; a state that writes none shows none.
  state.clear();
  StateChange change;
  change.time = world().time().time;
  change.frame = world().time().frameCount;
  change.cause = cause;
  change.fromState = fromState;
  change.toState = toState;
  change.row = row ? rowIndex : -1;
  if (row) {
    change.condition = row->condition;
    change.inverse = row->inverse;
  }
  // A long label is cut to one byte less than the array, so the copy never reaches the last byte.
  const std::size_t length = std::min(statemachine.size(), change.machine.size() - 1);
  std::memcpy(change.machine.data(), statemachine.data(), length);
  changes_.Record(change);
  if (engine::VerboseLogging())
    engine::Log(fmt::format("AI {} #{} at {:.2f} s: {}", gameObject().name(), gameObject().instanceId(), change.time,
                            change.Describe()));
}

void AIStatemachineManager::Register(engine::TypeRegistry& registry) {
  registry.Enum<EnemyType>("EnemyType", {{"Flanker", EnemyType::Flanker},
                                         {"Defender", EnemyType::Defender},
                                         {"Pusher", EnemyType::Pusher},
                                         {"Simple", EnemyType::Simple}});
  registry.Component<AIStatemachineManager>("AIStatemachineManager")
      .Field("controller", &AIStatemachineManager::controller)
      .Field("flankMask", &AIStatemachineManager::flankMask)
      .Field("AIType", &AIStatemachineManager::AIType);
}

}  // namespace SquadAI
