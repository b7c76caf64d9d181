/*
 * Copies poses from one list to another by position when place is set, then clears the request.
 */
#include "game/ui/CopyTransforms.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

void CopyTransforms::OnUpdate() {
  if (!place) return;
  // Pairs stop at the shorter list; with 3 starts and 5 targets, the last two targets stay put.
  const std::size_t count = std::min(startTransforms.size(), targetTransforms.size());
  for (std::size_t i = 0; i < count; ++i)
    if (startTransforms[i] && targetTransforms[i])
      targetTransforms[i]->SetPositionAndRotation(startTransforms[i]->position(), startTransforms[i]->rotation());
  // Clearing the flag makes each request a single copy, even if some pairs were null.
  place = false;
}

void CopyTransforms::Register(engine::TypeRegistry& registry) {
  registry.Component<CopyTransforms>("CopyTransforms")
      .Field("startTransforms", &CopyTransforms::startTransforms)
      .Field("targetTransforms", &CopyTransforms::targetTransforms)
      .Field("place", &CopyTransforms::place);
}
