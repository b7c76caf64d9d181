/*
 * Appends one entry per squad member to the caller's list without clearing it; an empty member
 * reference becomes a null entry, so positions still match AISquad.
 */
#include "game/ai/AiSquadSightLinks.h"

#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"

namespace SquadAI {

void AiSquadSightLinks::CopySquad(std::vector<engine::Ref<engine::GameObject>>& out) {
  AIManager* squad = AIManager::SquadManager.get();
  if (!squad) return;
  for (const engine::Ref<AIController>& member : squad->AISquad) {
    AIController* controller = member.get();
    out.emplace_back(controller ? &controller->gameObject() : nullptr);
  }
}

}  // namespace SquadAI
