/*
 * Enters the mask in the type registry, with no settings.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RectMask::Register(TypeRegistry& registry) { registry.Component<RectMask>("RectMask"); }

}  // namespace engine
