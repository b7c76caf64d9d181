/*
 * Moves a machine between its states and runs the matching routine on the manager. Init must come
 * before a start, since it supplies the manager and blackboard and fills the states. After that,
 * the manager's update calls EvaluateTransitions, which may end in Jump, while a finished state
 * reaches AdvanceState through the manager. Both paths stop the routines, rebuild the states,
 * record the change and hand over to StartClamped.
 */
#include "game/ai/AIStatemachine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"

namespace SquadAI {

void AIStatemachine::Init(AIStatemachineManager& m) {
  manager = &m;
  blackboardReference = m.Blackboard();
  ConfigureStates();
}

void AIStatemachine::StartStatemachine() {
  currentState = 0;
  if (manager) manager->RecordStateChange(StateChangeCause::Start, 0, 0, nullptr, -1);
  StartClamped(0);
}

void AIStatemachine::EvaluateTransitions() {
  if (!manager || !blackboardReference || !manager->Components()) return;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AITransition& row = transitions[i];
    if (row.currentState != currentState) continue;
    if (!AIStates::CheckBoleanCondition(row, *blackboardReference, *manager->Components())) continue;
    Jump(row.jumpIndex, static_cast<int>(i));
    return;
  }
}

void AIStatemachine::TransitionState(int newState) { Jump(newState, -1); }

void AIStatemachine::Jump(int newState, int row) {
  if (!manager) return;
  const int from = currentState;
  if (newState == AITransition::kPanic) {
    manager->StopAllRoutines();
    engine::Log("PANIC");
  }
  manager->StopAllRoutines();
  ConfigureStates();
  currentState = newState;
  const AITransition* cause = row >= 0 ? &transitions[static_cast<std::size_t>(row)] : nullptr;
  StateChangeCause kind = StateChangeCause::Direct;
  if (newState == AITransition::kPanic) kind = StateChangeCause::Panic;
  else if (cause) kind = StateChangeCause::Jump;
  // Recording clears the manager's state label, so it comes before the start; the other way round
  // could wipe a label the new routine had just written.
  manager->RecordStateChange(kind, from, newState, cause, row);
  StartClamped(newState);
}

void AIStatemachine::AdvanceState() {
  if (!manager) return;
  const int from = currentState;
  const int count = static_cast<int>(states.size());
  int next = 0;
  // From the panic index -1 this gives 0. With four states, 3 wraps to 0, and so does an
  // out-of-range 9 kept by a jump.
  if (currentState < count - 1 && currentState + 1 >= 0 && states[static_cast<std::size_t>(currentState + 1)].valid())
    next = currentState + 1;
  currentState = next;
  manager->StopAllRoutines();
  ConfigureStates();
  manager->RecordStateChange(StateChangeCause::Advance, from, next, nullptr, -1);
  StartClamped(next);
}

void AIStatemachine::StartClamped(int index) {
  if (states.empty() || !manager) return;
  const int clamped = std::clamp(index, 0, static_cast<int>(states.size()) - 1);
  engine::Routine& routine = states[static_cast<std::size_t>(clamped)];
  // Starting moves the routine out of its slot, so this state cannot be entered again until
  // ConfigureStates refills it.
  if (routine.valid()) manager->StartRoutine(std::move(routine));
}

}  // namespace SquadAI
