#pragma once
// A material as content describes it, registered as a record so the content loader can read it
// like any other setting; MakeMaterial turns it into the shared material renderers reference.
#include "engine/core/Settings.h"
#include "engine/render/Material.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TypeRegistry;

struct NamedColour {
  std::string name;  // "_BaseColour", "_EmissionColour", "_ColourHair", ...
  Color value;
};

struct MaterialRecord {
  std::string name;
  std::vector<NamedColour> colours;
  BlendMode blend = BlendMode::Opaque;
  bool unlit = false;
  bool castShadows = true;
};

// The material, or nullopt with `error` as "colours/i/name: reason".
std::shared_ptr<Material> MakeMaterial(const MaterialRecord& record, std::string* error);

// Registers MaterialRecord, NamedColour, MeshRecord, MeshPart and MeshShape.
void RegisterRenderRecords(TypeRegistry& registry);

}  // namespace engine
