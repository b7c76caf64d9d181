/*
 * Listens for reloads of the weapon found among the parents and moves the model between its
 * starting place and a lowered one, with a delayed call for the way back.
 */
#include "game/player/DipOnReload.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Weapon.h"

void DipOnReload::OnStart() {
  localPos = transform().localPosition();
  weapon_ = gameObject().GetComponentInParent<Weapon>();
  if (weapon_) reloads_ = weapon_->OnReload.Connect([this] { Dip(); });
}

void DipOnReload::Dip() {
  // Always from the starting place, so reloads in quick succession never stack their drops.
  transform().SetLocalPosition(localPos - engine::Vec3(0.0f, dipDepth, 0.0f));
  // Only the latest timer may run: with reloadTime 2, reloads at 0 s and 1 s bring the model back
  // at 3 s, not 2 s.
  CancelInvoke("ReturnToPlace");
  Invoke("ReturnToPlace", static_cast<float>(std::max(reloadTime, 0)));
}

void DipOnReload::ReturnToPlace() { transform().SetLocalPosition(localPos); }

void DipOnReload::Register(engine::TypeRegistry& registry) {
  registry.Component<DipOnReload>("DipOnReload")
      .Field("reloadTime", &DipOnReload::reloadTime)
      .Field("dipDepth", &DipOnReload::dipDepth)
      .Method("Dip", &DipOnReload::Dip)
      .Method("ReturnToPlace", &DipOnReload::ReturnToPlace);
}
