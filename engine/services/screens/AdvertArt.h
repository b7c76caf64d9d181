#pragma once
// AdvertArt: the picture of a house advert, drawn from plain shapes (no image file): a sky
// with a horizon glow, a planet, an arena's skyline on the ground and a tilted crate, coloured
// from one of a few palettes so that adverts shown in turn look different.
#include <array>

#include "engine/core/Ref.h"
#include "engine/services/screens/ScreenBuilder.h"

namespace engine {

class AdvertArt {
 public:
  static constexpr int kPaletteCount = 5;

  // Builds the picture covering `area`.
  AdvertArt(ScreenBuilder& builder, GameObject& area);
  // Colours the picture with palette `index` (any integer; taken modulo kPaletteCount).
  void Paint(int index);
  int palette() const { return palette_; }

 private:
  Ref<UiImage> sky_;
  Ref<UiImage> glow_;
  Ref<Text> planet_;
  Ref<UiImage> ground_;
  std::array<Ref<UiImage>, 4> towers_;
  Ref<UiImage> crate_;
  Ref<Text> mark_;
  int palette_ = 0;
};

}  // namespace engine
