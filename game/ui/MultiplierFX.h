#pragma once
// MultiplierFX: the cash multiplier badge. At a multiplier of 2 or 3 (CashManager::
// OnMultiplierChange) it fades in with that multiplier's picture and pulses without end (bigger
// and faster at 3); below 2 it fades out.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
}

class MultiplierFX : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kPulseSecondsAt2 = 0.4f;  // one leg of the pulse at x2
  static constexpr float kPulseSecondsAt3 = 0.2f;
  static constexpr float kTextBlinkSeconds = 0.3f;  // the badge's text dims once and comes back

  engine::Asset<engine::Sprite> sprite2x;                // the badge at multiplier 2
  engine::Asset<engine::Sprite> sprite3x;                // the badge at multiplier 3
  engine::Ref<engine::UiImage> multiplierText;           // the image that shows the badge (else the Image on this object)
  engine::Vec2 pulseSize{1.17f, 1.35f};                  // pulse scale at x2 and at x3
  engine::Color regularColour{1.0f, 1.0f, 1.0f, 1.0f};   // kept for content; not read
  engine::Color betterColour{1.0f, 0.85f, 0.2f, 1.0f};   // kept for content; not read

  // Makes the badge transparent and listens to multiplier changes.
  void OnStart() override;
  // Shows the badge for multiplier `multiplier` (hides it below 2).
  void ShowMultiplier(int multiplier);

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection multiplierListener_;
};
