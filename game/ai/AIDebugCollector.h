#pragma once
// Gathers the AI debug view's facts: one AIDebugRecord per squad enemy (an active AIController
// with a blackboard) of `world`, in creation order. The sight rays are cast again with the
// controller's own origins and vision mask, so they show what the sight check would see now.
// Reuses the records' storage from the previous call.
#include <vector>

#include "game/ai/AIDebugRecord.h"

namespace engine {
class World;
}

namespace SquadAI {

class AIController;

void CollectAIDebug(engine::World& world, std::vector<AIDebugRecord>& out);
// Fills one record from `controller` (which must have a blackboard).
void CollectAIDebug(AIController& controller, AIDebugRecord& record);
// Fills `out` from the level's squad manager (AIManager::SquadManager); empty without one.
void CollectSquadDebug(engine::World& world, AIDebugSquad& out);

}  // namespace SquadAI
