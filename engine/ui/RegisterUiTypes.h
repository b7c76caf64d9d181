#pragma once
// Registers every UI component type (with its content settings and by-name methods), the UI's
// enums and its content records (the binding, sprites and fonts), bases first; and its content
// formats: assets of type "Sprite" (painted from shapes) and "Font" (an installed font by family
// and style), and UI bindings checked as they load.
namespace engine {

struct ContentFormats;
class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);
void RegisterUiContent(const ContentFormats& formats);

}  // namespace engine
