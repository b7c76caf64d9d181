/*
 * Routes health events into Flash, each with its own material, duration and swell, and lets the
 * frame update end the flash through a single deadline. OnStart has to record materials and scale
 * before the first flash, because Flash scales from that record and UndoFlash restores it. Damage
 * is heard from any health, while the two shield events need the EnemyHealth cast to succeed.
 */
#include "game/enemies/FlashOnHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/EnemyHealth.h"
#include "game/player/Health.h"

engine::MeshRenderer* FlashOnHit::Renderer() const {
  if (meshRenderer) return meshRenderer.get();
  return staticMeshRenderer.get();
}

void FlashOnHit::OnStart() {
  if (engine::MeshRenderer* renderer = Renderer()) {
    normalMaterials = renderer->materials;
    normalScale = renderer->transform().localScale();
  }
  if (!healthComponent) return;
  if (auto* enemy = dynamic_cast<EnemyHealth*>(healthComponent.get())) {
    enemyHp = enemy;
    doubleFlash = true;
    shieldBroken_ = enemy->OnBreakShield.Connect([this] { Flash(secondaryFlash, kBreakTime, kBreakScale); });
    shieldHit_ = enemy->OnHitShield.Connect([this] { Flash(flashMaterial, kShieldTime, kShieldScale); });
  }
  damaged_ = healthComponent->OnDamage.Connect([this](const Damage&) { Flash(secondaryFlash, kHitTime, hitScale); });
}

void FlashOnHit::Flash(const engine::Asset<engine::Material>& material, float seconds, float scale) {
  engine::MeshRenderer* renderer = Renderer();
  if (!renderer) return;
  for (std::size_t slot = 0; slot < renderer->materials.size(); ++slot)
    renderer->SetMaterialAt(static_cast<int>(slot), material);
  // Scaling starts from the remembered size, so a 1.1 flash during a 1.2 one gives 1.1, not 1.32.
  renderer->transform().SetLocalScale(normalScale * scale);
  // The newest flash owns the deadline even if that is earlier: a hit at 0 s is due at 0.1, but a
  // shield hit at 0.01 moves it to 0.07.
  undoFlashDue = world().time().time + seconds;
}

void FlashOnHit::OnUpdate() {
  if (undoFlashDue >= 0.0 && world().time().time >= undoFlashDue) UndoFlash();
}

void FlashOnHit::UndoFlash() {
  // Cleared before the renderer check, so a missing renderer doesn't make every later frame try
  // again.
  undoFlashDue = -1.0;
  engine::MeshRenderer* renderer = Renderer();
  if (!renderer) return;
  renderer->SetMaterials(normalMaterials);
  renderer->transform().SetLocalScale(normalScale);
}

void FlashOnHit::Register(engine::TypeRegistry& registry) {
  registry.Component<FlashOnHit>("FlashOnHit")
      .Field("healthComponent", &FlashOnHit::healthComponent)
      .Field("meshRenderer", &FlashOnHit::meshRenderer)
      .Field("staticMeshRenderer", &FlashOnHit::staticMeshRenderer)
      .Field("flashMaterial", &FlashOnHit::flashMaterial)
      .Field("secondaryFlash", &FlashOnHit::secondaryFlash)
      .Field("hitScale", &FlashOnHit::hitScale)
      .Method("UndoFlash", &FlashOnHit::UndoFlash);
}
