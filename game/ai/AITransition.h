#pragma once
// AITransition: one row of a machine's transition table: in state currentState, when condition
// (negated when inverse) holds, jump to jumpIndex. jumpIndex -1 is the panic reset.
#include "game/ai/AIConditions.h"

namespace SquadAI {

struct AITransition {
  static constexpr int kPanic = -1;

  AIConditions condition = AIConditions::CanSeePlayer;
  bool inverse = false;
  int currentState = 0;
  int jumpIndex = 0;
};

}  // namespace SquadAI
