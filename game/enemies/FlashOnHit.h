#pragma once
// FlashOnHit: the hit feedback of an enemy or a destructible. Every hit its health reports
// paints every material slot of its renderer with a flash material for a moment and swells the
// renderer's transform, then puts both back (UndoFlash, due that long after the flash):
//   a health hit (OnDamage)          secondaryFlash  0.1 s   x hitScale
//   a shield breaking (OnBreakShield) secondaryFlash  0.1 s   x 1.3
//   a shield hit (OnHitShield)        flashMaterial   0.06 s  x 1.1
// A new flash replaces one in progress; the remembered look is the one the renderer had when
// the component started. The shield flashes are heard only when the health is an EnemyHealth.
// The end of a flash is a deadline on scaled game time that the frame update checks (the first
// frame at or after it restores the look), so a hit costs no queued call and allocates nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class TypeRegistry;
}

class EnemyHealth;
class Health;

class FlashOnHit : public engine::Component {
 public:
  static constexpr float kHitTime = 0.1f;
  static constexpr float kBreakTime = 0.1f;
  static constexpr float kBreakScale = 1.3f;
  static constexpr float kShieldTime = 0.06f;
  static constexpr float kShieldScale = 1.1f;

  // ---- Settings ----
  engine::Ref<Health> healthComponent;                    // whose hits flash; none: nothing flashes
  engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;  // the renderer that flashes, if set
  engine::Ref<engine::MeshRenderer> staticMeshRenderer;   // used when meshRenderer is not set
  engine::Asset<engine::Material> flashMaterial;          // a shield hit
  engine::Asset<engine::Material> secondaryFlash;         // a health hit, a shield breaking
  float hitScale = 1.2f;                                  // the swell of a health hit

  // ---- State ----
  engine::Ref<EnemyHealth> enemyHp;                              // the health when it is an enemy's
  bool doubleFlash = false;                                      // set for enemies (the shield flashes are heard)
  std::vector<engine::Asset<engine::Material>> normalMaterials;  // the renderer's own, at start
  engine::Vec3 normalScale{1.0f};                                // the renderer's local scale, at start
  double undoFlashDue = -1.0;                                    // game time UndoFlash is due; below 0: none

  // Remembers the renderer's look and listens to the health's hits.
  void OnStart() override;
  // Paints every slot with `material`, swells by `scale` and makes UndoFlash due `seconds`
  // from now, replacing a pending one.
  void Flash(const engine::Asset<engine::Material>& material, float seconds, float scale);
  // Restores the remembered materials and scale; nothing is due afterwards.
  void UndoFlash();
  // Runs UndoFlash once it is due.
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::MeshRenderer* Renderer() const;
  engine::Connection damaged_;
  engine::Connection shieldHit_;
  engine::Connection shieldBroken_;
};
