/*
 * Publishes the label's fields and SetText by name, and keeps the label registered with its
 * world's RenderSystem while it is enabled; no drawing happens here.
 */
#include "engine/render/WorldTextLabel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void WorldTextLabel::Register(TypeRegistry& registry) {
  registry.Component<WorldTextLabel>("WorldTextLabel")
      .Field("text", &WorldTextLabel::text)
      .Field("color", &WorldTextLabel::color)
      .Field("height", &WorldTextLabel::height)
      .Method("SetText", &WorldTextLabel::SetText);
}

void WorldTextLabel::OnEnable() {
  // For() may find no system, in which case the label is simply not registered.
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void WorldTextLabel::OnDisable() {
  // Undoes the Add from OnEnable, looking the system up again instead of keeping a pointer to it.
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
