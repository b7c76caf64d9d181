/*
 * Records a deadline at start and compares it with game time when the renderer leaves view.
 */
#include "game/ui/DestroyOnExitView.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void DestroyOnExitView::OnStart() { destroyTime = world().time().time + MinimumTime; }

void DestroyOnExitView::OnBecameInvisible() {
  // An exit before the deadline is ignored, not postponed: destruction then waits for another
  // exit.
  if (world().time().time <= destroyTime) return;
  world().Destroy(target ? target.get() : &gameObject());
}

void DestroyOnExitView::Register(engine::TypeRegistry& registry) {
  registry.Component<DestroyOnExitView>("DestroyOnExitView")
      .Field("MinimumTime", &DestroyOnExitView::MinimumTime)
      .Field("target", &DestroyOnExitView::target);
}
