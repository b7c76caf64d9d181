/*
 * Turns renderer components into draw items for the frame. Enabling adds a renderer to its world's
 * render system and disabling removes it; Submit appends an item for each slot it can paint. The
 * skinned variant instead walks its Animator's model, pairing each part with a bone pose and a
 * material slot found by name, and falls back to the plain path when there is no model. Items are
 * built from raw mesh and material pointers, so both must outlive the list's use.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Model.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void MeshRenderer::Register(TypeRegistry& registry) {
  registry.Component<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("materials", &MeshRenderer::materials)
      .Field("castShadows", &MeshRenderer::castShadows);
}

void SkinnedMeshRenderer::Register(TypeRegistry& registry) {
  registry.Component<SkinnedMeshRenderer, MeshRenderer>("SkinnedMeshRenderer")
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("slotNames", &SkinnedMeshRenderer::slotNames);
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
  // Only ever grows: with 2 slots, setting slot 4 resizes to 5 and leaves slots 2 and 3 null,
  // which Submit skips.
  if (static_cast<std::size_t>(slot) >= materials.size()) materials.resize(static_cast<std::size_t>(slot) + 1);
  materials[static_cast<std::size_t>(slot)] = std::move(m);
}

bool MeshRenderer::isVisible() const {
  // A world without a render system reports not visible.
  const RenderSystem* system = RenderSystem::For(world());
  return system != nullptr && system->IsVisible(*this);
}

Mat4 MeshRenderer::DrawMatrix() const { return transform().localToWorld(); }

Mat4 SkinnedMeshRenderer::DrawMatrix() const {
  if (Transform* bone = rootBone.get()) return bone->localToWorld();
  return transform().localToWorld();
}

void MeshRenderer::Submit(RenderList& list, RenderSystem& /*system*/) const {
  const Mesh* drawn = mesh.get();
  if (drawn == nullptr) return;
  // Virtual call: a skinned renderer that falls back to this path still follows its root bone.
  const Mat4 world = DrawMatrix();
  const auto layer = static_cast<std::uint32_t>(gameObject().layer());
  // The shorter list decides: 3 sub-meshes with 2 materials draw only slots 0 and 1.
  const std::size_t slots = std::min(drawn->SubMeshCount(), materials.size());
  for (std::size_t s = 0; s < slots; ++s) {
    const Material* m = materials[s].get();
    if (m == nullptr) continue;
    list.items.push_back(DrawItem{drawn, m, static_cast<std::uint32_t>(s), world, layer, visibilityId_, castShadows});
  }
}

int SkinnedMeshRenderer::SlotIndex(std::string_view name) const {
  // With duplicate names the lowest index wins.
  for (std::size_t i = 0; i < slotNames.size(); ++i)
    if (slotNames[i] == name) return static_cast<int>(i);
  return -1;
}

Animator* SkinnedMeshRenderer::FindAnimator() const {
  // A found Animator is kept across frames; a failed search is not remembered, so it is repeated
  // on the next call.
  if (Animator* cached = animator_.get()) return cached;
  animator_.Reset(gameObject().GetComponentInParent<Animator>());
  return animator_.get();
}

void SkinnedMeshRenderer::OnEnable() {
  // Forgets the cached Animator, so a renderer reparented while disabled finds its new one.
  animator_.Reset();
  MeshRenderer::OnEnable();
}

void SkinnedMeshRenderer::Submit(RenderList& list, RenderSystem& system) const {
  const Animator* animator = FindAnimator();
  const Model* model = animator != nullptr ? animator->model() : nullptr;
  if (model == nullptr) {
    MeshRenderer::Submit(list, system);
    return;
  }
  // Entries are in part order, so index p addresses both a part and its mesh.
  const std::vector<PartMesh>& meshes = system.ModelPartMeshes(*model);
  const auto layer = static_cast<std::uint32_t>(gameObject().layer());
  for (std::size_t p = 0; p < model->parts.size(); ++p) {
    const ModelPart& part = model->parts[p];
    if (!animator->IsPartVisible(static_cast<int>(p))) continue;
    const Transform* bone = animator->bone(part.bone);
    if (bone == nullptr) continue;
    int slot = SlotIndex(part.material);
    if (slot < 0) {
      // warned_ is not cleared on enable, so a name is logged once in this renderer's life, not
      // once per frame.
      if (std::find(warned_.begin(), warned_.end(), part.material) == warned_.end()) {
        warned_.push_back(part.material);
        Logf("SkinnedMeshRenderer on '{}': no material slot named '{}'; slot 0 paints it", gameObject().name(),
             part.material);
      }
      slot = 0;
    }
    // Still needed after the fallback: materials may be empty, or shorter than slotNames.
    if (static_cast<std::size_t>(slot) >= materials.size() || materials[static_cast<std::size_t>(slot)] == nullptr)
      continue;
    // Each part has a mesh of its own, hence sub-mesh 0. The local matrix, scale included, applies
    // before the bone's pose.
    list.items.push_back(DrawItem{meshes[p].mesh.get(), materials[static_cast<std::size_t>(slot)].get(), 0,
                                  bone->localToWorld() * meshes[p].local, layer, visibilityId(), castShadows});
  }
}

void MeshRenderer::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
