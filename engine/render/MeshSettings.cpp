/*
 * Reads a mesh record from an asset's settings and builds it, reporting a build failure against
 * those same settings.
 */
#include "engine/render/MeshSettings.h"

#include <utility>

namespace engine {

std::optional<MeshData> BuildMeshFromSettings(AssetLoadContext& context, MeshRecord& record) {
  if (!context.ReadRecord(context.settings(), record, "/settings")) return std::nullopt;
  MeshBuildResult built = BuildMesh(record);
  if (!built.mesh) context.SettingsError(built.error);
  return std::move(built.mesh);
}

}  // namespace engine
