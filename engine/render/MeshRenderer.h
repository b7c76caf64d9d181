#pragma once
// Draws a mesh with shared materials at its object's pose: material slot i paints sub-mesh i.
// Slots hold references to shared materials; replacing a slot (a hit flash, a skin) changes
// only this renderer, while setting a colour on the material changes every renderer using it.
// Hidden while disabled or its object is inactive; a slot that is missing or empty draws
// nothing. Drawn on its object's layer.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeRegistry;
class RenderSystem;
class Animator;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  // Copies settings (mesh, material references, flags), never registration state.
  MeshRenderer(const MeshRenderer& other)
      : Component(other), mesh(other.mesh), materials(other.materials), castShadows(other.castShadows) {}
  static void Register(TypeRegistry& registry);

  // ---- Settings ----
  Asset<Mesh> mesh;
  std::vector<Asset<Material>> materials;
  bool castShadows = true;

  // Slot 0's material, or null.
  Asset<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
  // Replaces slot 0 (creating it when there are no slots); other slots are kept.
  void SetMaterial(Asset<Material> m);
  // Replaces every slot reference at once (the list is copied).
  void SetMaterials(const std::vector<Asset<Material>>& list) { materials = list; }
  // Replaces slot `slot` (>= 0), growing the list with empty slots when needed.
  void SetMaterialAt(int slot, Asset<Material> m);

  // Some camera saw it in the last rendered (or, headless, planned) frame.
  bool isVisible() const;
  // World matrix drawn this frame.
  virtual Mat4 DrawMatrix() const;
  // Adds this frame's draw items to `list` (the render pass calls it).
  virtual void Submit(RenderList& list, RenderSystem& system) const;
  // Non-zero while registered with a render system.
  std::uint32_t visibilityId() const { return visibilityId_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::uint32_t visibilityId_ = 0;
};

// The renderer of animated models. With an Animator on its object or an ancestor it draws
// that animator's model: every visible part at its bone object's pose, painted by the material
// slot whose name (slotNames[i] names materials[i]) matches the part's material; a part whose
// name matches no slot uses slot 0 (logged once per name). Without an animated model it draws
// `mesh` at its root bone's pose (or its own). Flashes and skins replace slot references as for
// any mesh renderer.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
      : MeshRenderer(other), rootBone(other.rootBone), slotNames(other.slotNames) {}
  static void Register(TypeRegistry& registry);

  Ref<Transform> rootBone;
  std::vector<std::string> slotNames;

  // Index of the slot named `name`, or -1.
  int SlotIndex(std::string_view name) const;
  Mat4 DrawMatrix() const override;
  void Submit(RenderList& list, RenderSystem& system) const override;

  void OnEnable() override;

 private:
  Animator* FindAnimator() const;
  mutable Ref<Animator> animator_;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
