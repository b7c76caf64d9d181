#pragma once
// Registers every UI component type (with its content settings and by-name methods), the UI's
// enums and its content records (the binding, sprites and fonts), bases first.
namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
