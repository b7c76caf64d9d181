#pragma once
namespace engine {
class TypeRegistry;
}

namespace SquadAI {
// Registers every type of the squad AI, and ResetAiStatics.
void RegisterAiTypes(engine::TypeRegistry& registry);
// Gives every static of the module its start-of-program value (the squad manager, the spawners'
// flags and level clear, the shared player-spotted stamp); run by the last world there is when
// it is torn down.
void ResetAiStatics();
}  // namespace SquadAI
