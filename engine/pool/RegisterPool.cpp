/*
 * Passes the registry on to the pool component's own registration.
 */
#include "engine/pool/RegisterPool.h"

#include "engine/pool/ObjectPool.h"

namespace engine {

void RegisterPoolTypes(TypeRegistry& registry) { ObjectPool::Register(registry); }

}  // namespace engine
