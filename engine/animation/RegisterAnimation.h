#pragma once
// Registers every component type of the animation module (Animator, BodyAim, AnimatorDriver).
namespace engine {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
