#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/AimIK.h"
#include "engine/animation/Animator.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  Animator::Register(registry);
  AimIK::Register(registry);
}

}  // namespace engine
