#pragma once
// The mesh an asset's settings describe, for every loader whose asset is written as a mesh
// record (render meshes, collision meshes).
#include <optional>

#include "engine/content/AssetLoadContext.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRecord.h"

namespace engine {

// Reads the asset's settings into `record` and builds its mesh. A problem with either is reported
// at the asset's settings and gives no mesh.
std::optional<MeshData> BuildMeshFromSettings(AssetLoadContext& context, MeshRecord& record);

}  // namespace engine
