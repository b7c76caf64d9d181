/*
 * Drives the multiplier badge from the cash manager's change events; no work is done per frame,
 * since tweens carry the pulse and the blink. Each change cancels the running scale tween before a
 * new one starts, so pulses do not pile up on the badge.
 */
#include "game/ui/MultiplierFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/CashManager.h"

void MultiplierFX::OnStart() {
  if (!multiplierText) multiplierText = gameObject().GetComponent<engine::UiImage>();
  if (multiplierText) multiplierText->FadeAlpha(0.0f, 0.0f, false);
  multiplierListener_ = CashManager::OnMultiplierChange.Connect([this](int m) { ShowMultiplier(m); });
}

void MultiplierFX::ShowMultiplier(int multiplier) {
  engine::UiImage* badge = multiplierText.get();
  if (!badge) return;
  engine::GameObject& shown = badge->gameObject();
  // The pulse repeats forever, so it has to be cancelled here or it would go on under the faded
  // badge.
  if (multiplier < 2) {
    engine::CancelTweens(shown);
    badge->FadeAlpha(0.0f, kFadeSeconds, false);
    return;
  }
  badge->FadeAlpha(1.0f, kFadeSeconds, false);
  // Everything above 2 takes the x3 look, so a multiplier of 4 would show sprite3x and pulse to
  // pulseSize.y.
  badge->SetSprite(multiplier == 2 ? sprite2x : sprite3x);
  engine::CancelTweens(shown);
  // A cancelled pulse can stop anywhere, say at 1.1; starting again from 1 keeps the swing between
  // 1 and the chosen size.
  shown.transform().SetLocalScale(engine::Vec3(1.0f));
  const float size = multiplier == 2 ? pulseSize.x : pulseSize.y;
  const float seconds = multiplier == 2 ? kPulseSecondsAt2 : kPulseSecondsAt3;
  engine::TweenScale(shown, engine::Vec3(size, size, 1.0f), seconds)
      .SetEase(engine::Ease::CircularInOut)
      .PingPong(engine::TweenHandle::kForever);
  if (engine::Text* label = shown.GetComponentInChildren<engine::Text>())
    engine::TweenTextAlpha(*label, 0.0f, kTextBlinkSeconds).SetEase(engine::Ease::CircularInOut).PingPong(1);
}

void MultiplierFX::Register(engine::TypeRegistry& registry) {
  registry.Component<MultiplierFX>("MultiplierFX")
      .Field("sprite2x", &MultiplierFX::sprite2x)
      .Field("sprite3x", &MultiplierFX::sprite3x)
      .Field("multiplierText", &MultiplierFX::multiplierText)
      .Field("pulseSize", &MultiplierFX::pulseSize)
      .Field("regularColour", &MultiplierFX::regularColour)
      .Field("betterColour", &MultiplierFX::betterColour);
}
