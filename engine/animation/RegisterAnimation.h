#pragma once
// Registers every component type of the animation module (Animator, AimIK).
namespace engine {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
