#pragma once
// AIStatemachineManager: runs one enemy's behaviour machine. When it starts it takes the
// blackboards from its controller, listens to ComponentBlackboard::OnAdvance and loads its
// opening machine (the attack machine unless the wave that released it gave another). Every frame it evaluates the machine's table, then replaces a follower
// machine whose squad leader is gone. Every replacement stops all routines on the manager
// first, so at most one machine drives the enemy; a replaced machine is kept until the next
// frame update, so a state routine that replaced its own machine never runs on freed memory.
// It keeps a ring of the last state changes and their causes (StateChanges).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "game/ai/MachineConfigurations.h"
#include "game/ai/SquadMachineConfigurations.h"
#include "game/ai/StateChangeLog.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIBlackboard;
class AIController;
class AIStatemachine;
struct AITransition;
struct ComponentBlackboard;

// The machines LoadNewSM can load; values are content: do not renumber.
enum class StateMachines : int {
  BlitzFlank = 0,
  DefensiveAttack = 1,
  GotoAndAttack = 2,
  Patrol = 3,
  SquadApproach = 4,
  FrontCover = 5,
  BackCover = 6,
  CautiousApproach = 7,
};

class AIStatemachineManager : public engine::Component {
 public:
  enum class EnemyType : int { Flanker = 0, Defender = 1, Pusher = 2, Simple = 3 };

  static constexpr float kLeaderLostAttackDistance = 17.0f;

  // ---- Settings ----
  engine::Ref<AIController> controller;
  engine::LayerMask flankMask;  // layers of the flank search and the patrol path
  EnemyType AIType = EnemyType::Simple;

  // ---- Opening, given by the wave that releases the enemy before it starts ----
  StateMachines openingMachine = StateMachines::GotoAndAttack;  // loaded when the manager starts
  // A Patrol opening ends, loading alertMachine, once the squad has spotted the player and this
  // enemy does not see him, or patrolSeconds after the start (0: only on the alert).
  StateMachines alertMachine = StateMachines::GotoAndAttack;
  float patrolSeconds = 0.0f;

  // ---- State ----
  bool hasLeader = false;    // the running machine follows a squad leader
  int currentState = 0;      // mirror of the machine's currentState, refreshed every frame
  std::string state;         // label of the running state: cleared at each change, written by its routine
  std::string statemachine;  // label of the running machine, written by the configurations
  // Builds the machines: the squad's eleven unless a test gives another set; without any, every
  // configuration leaves the manager without a machine.
  const MachineConfigurations* configurations = &SquadMachineConfigurations::Instance();

  AIStatemachineManager() = default;
  // Copies the settings; the copy has no machine and no listener.
  AIStatemachineManager(const AIStatemachineManager& other);
  ~AIStatemachineManager() override;

  // The controller's blackboards, linked when the manager starts; null before it and once the
  // controller is gone.
  AIBlackboard* Blackboard() const;
  ComponentBlackboard* Components() const;
  AIStatemachine* currentStatemachine() const { return machine_.get(); }
  // The patrol opening is running and waits for the alert.
  bool Patrolling() const { return patrolling_; }

  void AdvanceState();
  // Stops every routine, then loads the machine named (DefensiveAttack and GotoAndAttack load
  // the attack machine).
  void LoadNewSM(StateMachines selectedMachine);
  // Sets AIType, stops every routine and loads the attack machine.
  void ReEvaluateAttack(EnemyType newType);
  // Stops every routine and loads the patrol machine.
  void FallOutOfState();

  // Configuration operations: build the machine, Init it, make it current and start it in
  // state 0. They stop nothing themselves; their callers do.
  void ConfigureAttack() { Configure(MachineConfiguration::Attack); }
  void ConfigureBlitzFlank() { Configure(MachineConfiguration::BlitzFlank); }
  void ConfigurePatrol() { Configure(MachineConfiguration::Patrol); }
  void ConfigureFrontCover() { Configure(MachineConfiguration::FrontCover); }
  void ConfigureBackCover() { Configure(MachineConfiguration::BackCover); }
  void ConfigureCautiousAttack() { Configure(MachineConfiguration::CautiousAttack); }
  void ConfigureSquadLeader() { Configure(MachineConfiguration::SquadLeader); }
  void Configure(MachineConfiguration which);
  // Installs `machine` (Init, current, start). Does not stop routines.
  void Install(std::unique_ptr<AIStatemachine> machine);

  // Why the enemy is where it is: the last state changes, oldest first.
  const StateChangeLog& StateChanges() const { return changes_; }
  // The latest change in words ("jump 0 -> 1 on not CanSeePlayer (row 0) in simple "), or empty
  // before the first machine starts.
  std::string WhyInState() const { return changes_.empty() ? std::string() : changes_.Latest().Describe(); }
  // Called by the machine on every start, jump and advance. With verbose logging on, each
  // change is also logged as "AI <object> #<id> at <seconds> s: <Describe()>".
  void RecordStateChange(StateChangeCause cause, int fromState, int toState, const AITransition* row, int rowIndex);

  void OnStart() override;
  void OnUpdate() override;
  // EnemyUpdateOrder::kStatemachines: after every perception, before every locomotion.
  int UpdateGroup() const override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void ReplaceLostLeaderMachine();
  bool PatrolOver() const;

  engine::Ref<AIController> linked_;  // the controller whose blackboards were taken at start
  std::unique_ptr<AIStatemachine> machine_;
  std::vector<std::unique_ptr<AIStatemachine>> retired_;  // replaced this frame; freed next update
  engine::Connection advanceConnection_;
  bool patrolling_ = false;
  double patrolEnds_ = 0.0;  // game time at which the patrol opening ends, when patrolSeconds > 0
  StateChangeLog changes_;
};

}  // namespace SquadAI
