/*
 * Hands one registry to the Animator, BodyAim and animator driver registrations in turn, keeping
 * no state itself.
 */
#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/BodyAim.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorDriver.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  Animator::Register(registry);
  BodyAim::Register(registry);
  RegisterAnimatorDriver(registry);
}

}  // namespace engine
