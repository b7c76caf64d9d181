/*
 * Drives one screen element through pop-in, hold and fade-out with a coroutine that eases the
 * scale every frame while the graphic runs its own alpha fade. OnStart hides the element and
 * prepares its text; RoundAnimation then shows it, started by OnStart or by another component.
 * Both act on whatever graphic() returns, so the text wins over the picture when both are set.
 */
#include "game/session/RoundStartAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/session/SessionManager.h"

engine::Graphic* RoundStartAnimation::graphic() const {
  if (roundText) return roundText.get();
  return animImage.get();
}

std::string RoundStartAnimation::Caption() const {
  return isRoundText ? "Round " + std::to_string(SessionManager::currentRound) : text;
}

// The caption is set and its glyphs made at every size the animation passes through while the
// screen is built (its first frame, hidden), so the frames of the animation rasterise nothing.
void RoundStartAnimation::OnStart() {
  if (engine::Graphic* g = graphic()) g->FadeAlpha(0.0f, 0.0f, true);
  if (roundText) {
    roundText->SetText(Caption());
    // The scale settles at 1.0 between the two sizes, so 1.0 must lie in the prepared range: sizes
    // 1.4 and 1.2 give 1.0 to 1.4, not 1.2 to 1.4.
    roundText->PrepareScales(std::min({largeSize, smallSize, 1.0f}), std::max({largeSize, smallSize, 1.0f}));
  }
  if (playOnStart) StartRoutine(RoundAnimation());
}

void RoundStartAnimation::PlaySound() {
  if (sfx && soundClip) sfx->PlayOneShot(soundClip);
}

engine::Routine RoundStartAnimation::RoundAnimation() {
  // Read again when play begins, so the caption shows the round number of that moment.
  if (roundText) roundText->SetText(Caption());
  engine::Graphic* g = graphic();
  if (!g) co_return;
  engine::Transform& shape = g->transform();
  const engine::Time& time = world().time();
  shape.SetLocalScale(engine::Vec3(largeSize));
  g->FadeAlpha(1.0f, fadeTime, false);
  // The hold is counted from the end of the fade in: with the defaults, 0.5 + 0.2 = 0.7 seconds
  // from here.
  const double holdEnd = time.time + fadeTime + holdTime;
  PlaySound();
  while (time.time < holdEnd) {
    co_await engine::EndOfFrame{};
    // Each frame covers a share of the distance left: at rate 7 and a 0.02 s frame the share is
    // 0.14, taking 1.4 to 1.344, so the approach slows as it nears 1.
    shape.SetLocalScale(engine::Lerp(shape.localScale(), engine::Vec3(1.0f), scaleLerpSpeed * time.deltaTime()));
  }
  g->FadeAlpha(0.0f, fadeTime, false);
  const double fadeEnd = time.time + fadeTime;
  while (time.time < fadeEnd) {
    co_await engine::EndOfFrame{};
    shape.SetLocalScale(engine::Lerp(shape.localScale(), engine::Vec3(smallSize), scaleLerpSpeed * time.deltaTime()));
  }
}

void RoundStartAnimation::Register(engine::TypeRegistry& registry) {
  registry.Component<RoundStartAnimation>("RoundStartAnimation")
      .Field("roundText", &RoundStartAnimation::roundText)
      .Field("animImage", &RoundStartAnimation::animImage)
      .Field("largeSize", &RoundStartAnimation::largeSize)
      .Field("smallSize", &RoundStartAnimation::smallSize)
      .Field("scaleLerpSpeed", &RoundStartAnimation::scaleLerpSpeed)
      .Field("fadeTime", &RoundStartAnimation::fadeTime)
      .Field("holdTime", &RoundStartAnimation::holdTime)
      .Field("text", &RoundStartAnimation::text)
      .Field("isRoundText", &RoundStartAnimation::isRoundText)
      .Field("playOnStart", &RoundStartAnimation::playOnStart)
      .Field("sfx", &RoundStartAnimation::sfx)
      .Field("soundClip", &RoundStartAnimation::soundClip)
      .Method("PlaySound", &RoundStartAnimation::PlaySound);
}
