/*
 * Links content data to render objects. RegisterRenderRecords tells the type registry the field
 * names of the mesh and material records, and MakeMaterial turns a filled MaterialRecord into a
 * live Material. Each successful call makes a separate object, so sharing comes from passing the
 * returned pointer around.
 */
#include "engine/render/MaterialRecord.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/MeshRecord.h"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<Material> MakeMaterial(const MaterialRecord& record, std::string* error) {
  auto material = std::make_shared<Material>(record.name);
  for (std::size_t i = 0; i < record.colours.size(); ++i) {
    const NamedColour& c = record.colours[i];
    // The first nameless entry ends the work and the half-built material is dropped; for the third
    // entry the error starts with colours/2/name. `error` may be null, in which case the null
    // result is the only sign.
    if (c.name.empty()) {
      if (error) *error = fmt::format("colours/{}/name: a colour property needs a name", i);
      return nullptr;
    }
    material->SetColour(c.name, ToColour(c.value));
  }
  material->SetBlend(record.blend);
  material->SetUnlit(record.unlit);
  material->SetCastsShadows(record.castShadows);
  return material;
}

void RegisterRenderRecords(TypeRegistry& registry) {
  // The strings are the spellings the registry knows, so changing one affects content that uses
  // it, while the C++ names can change freely.
  registry.Enum<MeshShape>("MeshShape", {{"box", MeshShape::Box},
                                         {"sphere", MeshShape::Sphere},
                                         {"capsule", MeshShape::Capsule},
                                         {"cylinder", MeshShape::Cylinder},
                                         {"plane", MeshShape::Plane},
                                         {"wedge", MeshShape::Wedge}});
  registry.Record<MeshPart>("MeshPart")
      .Field("shape", &MeshPart::shape)
      .Field("size", &MeshPart::size)
      .Field("position", &MeshPart::position)
      .Field("rotation", &MeshPart::rotation)
      .Field("segments", &MeshPart::segments)
      .Field("colourProperty", &MeshPart::colourProperty)
      .Field("slot", &MeshPart::slot);
  registry.Record<MeshRecord>("MeshRecord").Field("name", &MeshRecord::name).Field("parts", &MeshRecord::parts);
  registry.Record<NamedColour>("NamedColour").Field("name", &NamedColour::name).Field("value", &NamedColour::value);
  registry.Record<MaterialRecord>("MaterialRecord")
      .Field("name", &MaterialRecord::name)
      .Field("colours", &MaterialRecord::colours)
      .Field("blend", &MaterialRecord::blend)
      .Field("unlit", &MaterialRecord::unlit)
      .Field("castShadows", &MaterialRecord::castShadows);
}

}  // namespace engine
