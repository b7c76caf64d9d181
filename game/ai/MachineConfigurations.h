#pragma once
// MachineConfigurations: builds the behaviour machine for each configuration operation of the
// state machine manager. The manager initialises, installs and starts what it returns.
#include <memory>

namespace SquadAI {

class AIStatemachine;
class AIStatemachineManager;

enum class MachineConfiguration {
  Attack,  // by the manager's AIType
  BlitzFlank,
  Patrol,
  FrontCover,
  BackCover,
  CautiousAttack,
  SquadLeader,
};

class MachineConfigurations {
 public:
  virtual ~MachineConfigurations() = default;
  // A new, uninitialised machine for `which`, or null when there is none. May set the manager's
  // labels and flags (statemachine, hasLeader) and its blackboard's follow targets.
  virtual std::unique_ptr<AIStatemachine> Build(MachineConfiguration which, AIStatemachineManager& manager) const = 0;
};

}  // namespace SquadAI
