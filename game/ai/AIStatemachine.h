#pragma once
// AIStatemachine: base of every enemy behaviour machine. States are routines run on the
// manager, one at a time; the transitions table is tested in array order once per frame.
// - A jump (a firing row, or TransitionState) stops every routine on the manager, rebuilds every
//   state routine (ConfigureStates) and starts the target; jumpIndex -1 is the panic reset
//   (logs "PANIC", runs state 0 with currentState -1, so no row applies until it advances).
//   Out-of-range indexes start the nearest state but keep the index as currentState.
// - An advance (the running state finished) moves to the next state, wrapping to 0 after the
//   last, with the same stop-and-rebuild.
// Routine objects run once, which is why every change rebuilds the whole states array.
#include <vector>

#include "engine/core/Routine.h"
#include "game/ai/AITransition.h"

namespace SquadAI {

class AIBlackboard;
class AIStatemachineManager;

class AIStatemachine {
 public:
  virtual ~AIStatemachine() = default;

  AIStatemachineManager* manager = nullptr;     // owner; every state routine runs on it
  AIBlackboard* blackboardReference = nullptr;  // the enemy's blackboard
  std::vector<AITransition> transitions;
  std::vector<engine::Routine> states;  // one fresh routine per state
  int currentState = 0;

  // Base steps: store the manager, take its blackboard, ConfigureStates. Concrete machines call
  // it first, then build their transitions.
  virtual void Init(AIStatemachineManager& m);
  // Fills `states` with new routines, evaluating their arguments now.
  virtual void ConfigureStates() = 0;

  // currentState 0 and starts states[0].
  void StartStatemachine();
  void AdvanceState();
  void TransitionState(int newState);
  // Fires the first row of the current state whose condition holds; later rows wait a frame.
  void EvaluateTransitions();

 protected:
  // The jump, recorded with the row that caused it (-1 for a jump asked for directly).
  void Jump(int newState, int row);
  // Starts the routine at `index` clamped to the states there are; nothing without states.
  void StartClamped(int index);
};

}  // namespace SquadAI
