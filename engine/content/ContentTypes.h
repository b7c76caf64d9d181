#pragma once
// Registers the content module's types: the SurviveSceneLoads component and the MethodBinding
// record (with its BindingArgument enum).
namespace engine {

class TypeRegistry;

void RegisterContentTypes(TypeRegistry& registry);

}  // namespace engine
