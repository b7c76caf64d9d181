/*
 * Makes the component known to the type registry by name, without fields.
 */
#include "engine/ui/PointerHitTester.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void PointerHitTester::Register(TypeRegistry& registry) { registry.Component<PointerHitTester>("PointerHitTester"); }

}  // namespace engine
