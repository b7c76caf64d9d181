#pragma once
// AiSquadSightLinks: the squad roster as the player hub's sight pass reads it: the objects of the
// level squad manager's AISquad, in its order.
#include "game/player/SquadSightLinks.h"

namespace SquadAI {

class AiSquadSightLinks final : public SquadSightLinks {
 public:
  void CopySquad(std::vector<engine::Ref<engine::GameObject>>& out) override;
};

}  // namespace SquadAI
