#pragma once
namespace engine {
class TypeRegistry;
}

namespace SquadAI {
// Registers every type of the squad AI.
void RegisterAiTypes(engine::TypeRegistry& registry);
}  // namespace SquadAI
