#pragma once
// Registers every component type of the animation module (Animator, BodyAim).
namespace engine {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
