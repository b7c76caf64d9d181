#pragma once
// Registers every component type of the animation module (Animator, BodyAim, AnimatorDriver),
// and its content formats: the models/, animation/clips/ and animation/controllers/ folders,
// which the validator checks by loading each file as the module does.
namespace engine {

struct ContentFormats;
class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);
void RegisterAnimationContent(const ContentFormats& formats);

}  // namespace engine
