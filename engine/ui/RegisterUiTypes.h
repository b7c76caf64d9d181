#pragma once
// Registers every UI component type (with its content settings and by-name methods), the UI's
// enums and the binding record, bases first.
namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
