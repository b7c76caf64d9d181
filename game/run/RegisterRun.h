#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the run flow above the session, and links the session to the modules
// it drives (SessionLinks).
void RegisterRunTypes(engine::TypeRegistry& registry);
