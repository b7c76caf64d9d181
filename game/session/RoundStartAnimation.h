#pragma once
// RoundStartAnimation: one animated element of the round-start screen (the round caption or a
// picture). It pops in large, settles toward its normal size, holds, then shrinks while fading
// out. The fades run on scaled game time.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
class Graphic;
}  // namespace engine

class RoundStartAnimation : public engine::Component {
 public:
  engine::Ref<engine::Text> roundText;     // optional: the animated caption
  engine::Ref<engine::UiImage> animImage;  // the animated picture when there is no caption
  float largeSize = 1.4f;                  // scale when first shown
  float smallSize = 0.6f;                  // scale it shrinks toward while fading out
  float scaleLerpSpeed = 7.0f;             // scale approach rate per second
  float fadeTime = 0.5f;                   // seconds of each fade
  float holdTime = 0.2f;                   // seconds fully shown after the fade in
  std::string text;                        // caption when it is not the round caption
  bool isRoundText = false;                // the caption reads "Round N"
  bool playOnStart = false;
  engine::Ref<engine::AudioSource> sfx;        // optional
  engine::Asset<engine::AudioClip> soundClip;  // optional: played when first shown

  void OnStart() override;
  // Plays the element once; may be started on another component (the round-start sequence).
  engine::Routine RoundAnimation();
  void PlaySound();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Graphic* graphic() const;
  // The caption it shows: "Round N" for the round caption, else `text`.
  std::string Caption() const;
};
