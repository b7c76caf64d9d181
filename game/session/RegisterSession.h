#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the run session: the session, its names, the loading overlay and the
// round-start and round-end screens.
void RegisterSessionTypes(engine::TypeRegistry& registry);
