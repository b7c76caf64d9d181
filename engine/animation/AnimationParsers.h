#pragma once
// Internal to the animation library: turn a parsed JSON record into a model, clip or
// controller, reporting every problem through the reader. A null result means at least one
// problem was reported.
#include <memory>

#include "engine/animation/Clip.h"
#include "engine/animation/Controller.h"
#include "engine/animation/AnimationJsonReader.h"
#include "engine/animation/Model.h"

namespace engine {

class AnimationLibrary;

std::shared_ptr<Model> ParseModel(AnimationJsonReader& reader, const AnimationJsonReader::Json& json,
                                  AnimationLibrary& library);
std::shared_ptr<Clip> ParseClip(AnimationJsonReader& reader, const AnimationJsonReader::Json& json);
std::shared_ptr<Controller> ParseController(AnimationJsonReader& reader, const AnimationJsonReader::Json& json,
                                            AnimationLibrary& library);

}  // namespace engine
