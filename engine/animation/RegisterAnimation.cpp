/*
 * Connects the animation module to the engine's type registry and content validator. Each content
 * folder gets a check that differs only in the AnimationLibrary load call it makes; the loaded
 * value is dropped and only its errors are kept.
 */
#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorDriver.h"
#include "engine/animation/BodyAim.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/ContentLibrary.h"

namespace engine {
namespace {

// Checks each file of a folder by loading it through an AnimationLibrary over the same content.
template <typename Load>
ContentValidator::FolderCheck AnimationCheck(Load load) {
  // `load` is captured by value because the returned check is run after AnimationCheck has
  // returned.
  return [load](const std::string& file, ContentLibrary& library, ContentErrors& errors) {
    // A new AnimationLibrary is built for each checked file, reading through the validator's own
    // content source, so nothing it loads carries over to the next check.
    AnimationLibrary animation([&library](std::string_view path) { return library.source().Read(path); });
    errors.Append(load(animation, file).errors);
  };
}

}  // namespace

void RegisterAnimationTypes(TypeRegistry& registry) {
  Animator::Register(registry);
  BodyAim::Register(registry);
  RegisterAnimatorDriver(registry);
}

void RegisterAnimationContent(const ContentFormats& formats) {
  formats.validator.AddFolder("models",
                              AnimationCheck([](AnimationLibrary& a, const std::string& f) { return a.LoadModel(f); }));
  formats.validator.AddFolder("animation/clips",
                              AnimationCheck([](AnimationLibrary& a, const std::string& f) { return a.LoadClip(f); }));
  formats.validator.AddFolder("animation/controllers", AnimationCheck([](AnimationLibrary& a, const std::string& f) {
                                return a.LoadController(f);
                              }));
}

}  // namespace engine
