/*
 * Connects the render library to the engine's registries: one function registers its records and
 * components, the other installs loaders that turn an asset's settings into a shared Material or
 * Mesh. Both loaders signal failure by returning null.
 */
#include "engine/render/RegisterRender.h"

#include "engine/content/ContentFormats.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineEffect.h"
#include "engine/render/MaterialRecord.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRecord.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TracerEffect.h"
#include "engine/render/WorldTextLabel.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  RegisterRenderRecords(registry);
  MeshRenderer::Register(registry);
  SkinnedMeshRenderer::Register(registry);
  Camera::Register(registry);
  Light::Register(registry);
  ParticleSystem::Register(registry);
  LineEffect::Register(registry);
  TracerEffect::Register(registry);
  PostProcessVolume::Register(registry);
  RenderEnvironment::Register(registry);
  WorldTextLabel::Register(registry);
}

void RegisterRenderContent(const ContentFormats& formats) {
  formats.loaders.Register<Material>("Material", [](AssetLoadContext& context) -> std::shared_ptr<Material> {
    MaterialRecord record;
    // Settings that cannot be read end the load here, before a material is attempted from a partly
    // filled record.
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    std::string problem;
    std::shared_ptr<Material> material = MakeMaterial(record, &problem);
    // MakeMaterial only hands back a reason; it is passed to the context here, and the null
    // material is still returned.
    if (!material) context.SettingsError(problem);
    return material;
  });
  formats.loaders.Register<Mesh>("Mesh", [](AssetLoadContext& context) -> std::shared_ptr<Mesh> {
    MeshRecord record;
    std::optional<MeshData> built = BuildMeshFromSettings(context, record);
    if (!built) return nullptr;
    // The record is filled during the build, so its name is read only afterwards; an unnamed mesh
    // takes the asset's path as its name.
    return std::make_shared<Mesh>(record.name.empty() ? context.path() : record.name, std::move(*built));
  });
}

}  // namespace engine
