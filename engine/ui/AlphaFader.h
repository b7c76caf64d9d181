#pragma once
// AlphaFader: a fade (Graphic::FadeAlpha) that content starts. At its start, or whenever Play
// runs, the graphic's fade multiplier jumps to `from` (unless it is negative, which starts
// from the alpha shown now) and then fades to `to` over `duration` seconds of scaled time, or of
// real time with `ignoreTimeScale`. The fade runs on the graphic (see Graphic.h for what stops
// it); the fader only starts it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class TypeRegistry;

class AlphaFader : public Component {
 public:
  static void Register(TypeRegistry& registry);

  Ref<Graphic> graphic;   // empty: the first Graphic on this object
  float from = -1.0f;     // [0, 1], or negative for the alpha shown when it starts
  float to = 0.0f;        // [0, 1]
  float duration = 1.0f;  // seconds; <= 0 sets `to` at once
  bool ignoreTimeScale = false;
  bool playOnStart = true;

  // Starts the fade (replacing one running on the graphic). By name: "Play".
  void Play();
  // Fades from the alpha shown now to `alpha` over `duration`. By name: "FadeTo".
  void FadeTo(float alpha);

  void OnStart() override;

 private:
  Graphic* Target();
};

}  // namespace engine
