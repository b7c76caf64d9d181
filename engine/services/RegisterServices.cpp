/*
 * Passes the registry on to ObjectPool, which registers its types.
 */
#include "engine/services/RegisterServices.h"

#include "engine/services/ObjectPool.h"

namespace engine {

void RegisterServicesTypes(TypeRegistry& registry) { ObjectPool::Register(registry); }

}  // namespace engine
