#pragma once
// Registers the content module's types: the SurviveSceneLoads component.
namespace engine {

class TypeRegistry;

void RegisterContentTypes(TypeRegistry& registry);

}  // namespace engine
