#pragma once
// Registers the content module's component types (SurviveSceneLoads) and record types.
namespace engine {

class TypeRegistry;

void RegisterContentTypes(TypeRegistry& registry);

}  // namespace engine
