#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::Register(TypeRegistry& registry) {
  registry.Component<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("materials", &MeshRenderer::materials)
      .Field("castShadows", &MeshRenderer::castShadows);
}

void SkinnedMeshRenderer::Register(TypeRegistry& registry) {
  registry.Component<SkinnedMeshRenderer, MeshRenderer>("SkinnedMeshRenderer")
      .Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

void MeshRenderer::SetMaterial(Asset<Material> m) {
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials.front() = std::move(m);
  }
}

void MeshRenderer::SetMaterialAt(int slot, Asset<Material> m) {
  if (slot < 0) return;
  if (static_cast<std::size_t>(slot) >= materials.size()) materials.resize(static_cast<std::size_t>(slot) + 1);
  materials[static_cast<std::size_t>(slot)] = std::move(m);
}

bool MeshRenderer::isVisible() const {
  const RenderSystem* system = RenderSystem::For(world());
  return system != nullptr && system->IsVisible(*this);
}

Mat4 MeshRenderer::DrawMatrix() const { return transform().localToWorld(); }

Mat4 SkinnedMeshRenderer::DrawMatrix() const {
  if (Transform* bone = rootBone.get()) return bone->localToWorld();
  return transform().localToWorld();
}

void MeshRenderer::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
