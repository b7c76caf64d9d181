#pragma once
// Registers every component, record and enum of the render library, and its content formats:
// assets of type "Material" and "Mesh" (a mesh built from primitives).
namespace engine {

struct ContentFormats;
class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);
void RegisterRenderContent(const ContentFormats& formats);

}  // namespace engine
