/*
 * Holds a graphic's colour state and runs its alpha fade. FadeAlpha registers the graphic with the
 * world's UiSystem, AdvanceFade moves the multiplier, and fading_ records whether a registration
 * is active, so each graphic is added once and removed once.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The copy keeps the multiplier reached so far but not the running fade, because only the source
// is registered with UiSystem.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      tint_(other.tint_),
      fadeAlpha_(other.fadeAlpha_) {}

void Graphic::Register(TypeRegistry& registry) {
  registry.Component<Graphic>("Graphic")
      .Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_);
}

Color Graphic::drawColor() const {
  return Color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fadeAlpha_};
}

void Graphic::FadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale) {
  UiSystem* ui = UiSystem::Find(world());
  if (durationSeconds <= 0.0f || !isActiveAndEnabled() || !ui) {
    fadeAlpha_ = alpha;
    if (fading_ && ui) ui->RemoveFade(*this);
    fading_ = false;
    return;
  }
  // Starting from the current value avoids a jump when a running fade is replaced.
  fadeFrom_ = fadeAlpha_;
  fadeTo_ = alpha;
  fadeElapsed_ = 0.0;
  fadeDuration_ = durationSeconds;
  fadeUnscaled_ = ignoreTimeScale;
  if (!fading_) ui->AddFade(*this);
  fading_ = true;
}

// Returns true when no fade runs, too. Fading from 1 to 0 over 2 seconds, 0.5 seconds elapsed give
// t = 0.25 and a multiplier of 0.75.
bool Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
  if (!fading_) return true;
  fadeElapsed_ += fadeUnscaled_ ? unscaledDelta : scaledDelta;
  // Within a microsecond of the end counts as the end: frame deltas do not sum exactly.
  const float t = fadeElapsed_ + 1e-6 >= fadeDuration_ ? 1.0f : static_cast<float>(fadeElapsed_ / fadeDuration_);
  fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  if (t >= 1.0f) fading_ = false;
  return !fading_;
}

void Graphic::OnDisable() {
  if (!fading_) return;
  fading_ = false;
  if (UiSystem* ui = UiSystem::Find(world())) ui->RemoveFade(*this);
}

}  // namespace engine
