#pragma once
// WaveOrders: the openings one released wave gives its enemies, in spawn order. The first
// squadSize enemies with a state machine form a squad: the first leads it (SquadApproach) and is
// the squad leader of the others, who follow it at its side (CoverFollow) and behind it
// (CoverTrail) in turn. Every other enemy opens with a patrol when the wave has patrolSeconds,
// and fights with the cautious machine instead of its kind's when the wave says so. Enemies
// without a state machine (the heavy robot) take no order and no squad place.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace SquadAI {

class AIController;
struct EnemyWave;

class WaveOrders {
 public:
  explicit WaveOrders(const EnemyWave& wave);

  // Gives the next released enemy its opening; call after its creation, before it starts.
  void Assign(AIController& enemy);

 private:
  int squadSize_ = 0;
  float patrolSeconds_ = 0.0f;
  bool cautious_ = false;
  int released_ = 0;  // enemies with a state machine given an order so far
  engine::Ref<engine::Transform> leader_;
};

}  // namespace SquadAI
