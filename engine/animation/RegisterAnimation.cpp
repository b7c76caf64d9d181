#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/BodyAim.h"
#include "engine/animation/Animator.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  Animator::Register(registry);
  BodyAim::Register(registry);
}

}  // namespace engine
