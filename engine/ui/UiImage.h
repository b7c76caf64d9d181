#pragma once
// UiImage: draws a sprite (or plain colour without one) over its rectangle, optionally filled
// only in part: from one side (horizontal, vertical) or as a pie sweeping round the centre
// (radial), the amount in [0, 1]. Plain colour samples the white texels of the system font's
// glyph atlas, so boxes and labels batch into one texture.
#include "engine/core/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class TypeRegistry;

enum class ImageFill { None, Horizontal, Vertical, Radial360 };
// Where the fill starts: horizontal uses Left/Right, vertical Bottom/Top (others mean Left and
// Bottom), radial starts from the middle of that side.
enum class FillOrigin { Bottom, Right, Top, Left };

class UiImage : public Graphic {
 public:
  static void Register(TypeRegistry& registry);

  const Asset<Sprite>& sprite() const { return sprite_; }
  // Null draws plain colour.
  void SetSprite(Asset<Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageFill fillMethod() const { return fillMethod_; }
  void SetFillMethod(ImageFill method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  // Radial fills sweep clockwise (seen on screen) when true.
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Keeps the sprite's aspect ratio, centred in the rectangle.
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  void AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) override;

 private:
  void AppendRadial(const UiNode& node, const UiRect& area, Vec2 uv0, Vec2 uv1, const UiQuad& style, const UiRect* clip,
                    UiDrawList& out) const;

  Asset<Sprite> sprite_;
  ImageFill fillMethod_ = ImageFill::None;
  float fillAmount_ = 1.0f;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
