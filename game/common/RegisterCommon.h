#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the shared game module, and ResetCommonStatics.
void RegisterCommonTypes(engine::TypeRegistry& registry);
// Clears the module's static state (the in-memory preference store used without a hub); run by
// the last world there is when it is torn down.
void ResetCommonStatics();
