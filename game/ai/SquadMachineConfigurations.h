#pragma once
// SquadMachineConfigurations: the eleven behaviour machines of the squad enemies, one per
// configuration operation, with the manager labels they set. Every AIStatemachineManager uses
// the one immutable instance unless a test gives it another set.
#include "game/ai/MachineConfigurations.h"

namespace SquadAI {

class SquadMachineConfigurations : public MachineConfigurations {
 public:
  // Attack by AIType: Simple -> SimpleAttack "simple ", Pusher -> OffensiveAssault "pusher ",
  // Defender -> DeffensiveAssault "passive ", Flanker and any other value -> FlankAssault "flank ".
  // BlitzFlank "Flank "; Patrol draws 0..9: below 6 LookAroundAttack, else Patrol, "patrol";
  // FrontCover / BackCover copy the blackboard's squadLeader into targetBuffer[0], set hasLeader,
  // CoverFollow "cover front" / CoverTrail "cover back"; CautiousAttack DefensiveAttack
  // "catious attack "; SquadLeader SquadApproach "lead ".
  std::unique_ptr<AIStatemachine> Build(MachineConfiguration which, AIStatemachineManager& manager) const override;

  static const SquadMachineConfigurations& Instance();
};

}  // namespace SquadAI
