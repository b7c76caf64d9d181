#pragma once
// The scales progress is read on: map levels, skin levels, or a content-defined boundary.
namespace engine {
class TypeRegistry;
}

enum class XpTypes { Maps = 0, Skins = 1, Custom = 2 };

void RegisterXpTypes(engine::TypeRegistry& registry);
