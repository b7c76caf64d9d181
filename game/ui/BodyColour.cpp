/*
 * Registers the colour row's fields by name with the type registry.
 */
#include "game/ui/BodyColour.h"

#include "engine/core/TypeRegistry.h"

void BodyColour::Register(engine::TypeRegistry& registry) {
  registry.Record<BodyColour>("BodyColour").Field("Name", &BodyColour::Name).Field("Colours", &BodyColour::Colours);
}
