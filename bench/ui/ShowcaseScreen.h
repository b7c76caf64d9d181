#pragma once
// A screen with every UI widget, built in code: title, buttons with focus, a slider with its
// value label, toggles, a masked scroll view, wrapped text, horizontal and radial fills, a
// rotated badge, a fading banner, a ping-pong tween and a GUI-pass texture. For snapshots and
// benchmarks; the same screen a content scene would describe.
#include <memory>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTexture.h"

namespace engine::bench {

struct ShowcaseScreen {
  EventRouter* router = nullptr;
  Button* play = nullptr;
  Button* options = nullptr;
  Button* quit = nullptr;
  Slider* volume = nullptr;
  Text* volumeLabel = nullptr;
  Connection volumeShown;  // writes the slider's value into volumeLabel
  Toggle* music = nullptr;
  Toggle* hd = nullptr;
  ScrollView* scroll = nullptr;
  UiImage* cooldown = nullptr;
  UiImage* health = nullptr;
  Text* banner = nullptr;
  UiImage* badge = nullptr;
  std::shared_ptr<UiTexture> crosshair;  // drawn by the GUI pass (which shares it)

  // Builds the screen in `world` (which needs a UiSystem and a TweenSystem) and starts its
  // fade and tween.
  static ShowcaseScreen Build(World& world, TweenSystem& tweens);
};

}  // namespace engine::bench
