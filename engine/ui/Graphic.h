#pragma once
// Graphic: the base of everything a canvas draws (images, text). Its drawn colour is
//   colour x tint, with alpha further multiplied by the fade multiplier,
// where the colour is its own setting, the tint is set by a selectable that uses it as its
// target graphic (state colours), and the fade multiplier is driven by FadeAlpha.
//
// Fades: FadeAlpha moves the multiplier from its current value to a target over a duration of
// scaled game time, or of real time when ignoring the time scale (those run while the game is
// paused). Duration 0 sets it at once. A new fade replaces a running one, starting from
// wherever that one had got to. A fade stops, keeping its value, when the graphic is disabled
// or its object deactivated; a fade started on an inactive graphic jumps to its target.
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

class TypeRegistry;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);
  static void Register(TypeRegistry& registry);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Whether pointer hit tests can find this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Fades the alpha multiplier to `alpha` over `durationSeconds` (<= 0: at once) of scaled
  // time, or of unscaled time when `ignoreTimeScale`.
  void FadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale);
  // The alpha multiplier now, in [0, 1] for targets in [0, 1]. Starts at 1.
  float fadeAlpha() const { return fadeAlpha_; }
  bool fading() const { return fading_; }
  // Colour x tint, alpha x fade multiplier: what is drawn.
  Color drawColor() const;

  // Appends this graphic's quads for its place `node`, cut to `clip` (null: none).
  virtual void AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) = 0;
  // True when screen point `screen` hits this graphic placed at `node` (default: inside its rectangle).
  virtual bool HitTest(const UiNode& node, Vec2 screen) const { return node.ContainsScreenPoint(screen); }

  // Advances a running fade (UiSystem calls this once per frame); true when it has finished.
  bool AdvanceFade(float scaledDelta, float unscaledDelta);

  void OnDisable() override;

 protected:
  Color color_;
  bool raycastTarget_ = true;

 private:
  Color tint_;
  float fadeAlpha_ = 1.0f;
  float fadeFrom_ = 1.0f;
  float fadeTo_ = 1.0f;
  double fadeElapsed_ = 0.0;
  float fadeDuration_ = 0.0f;
  bool fadeUnscaled_ = false;
  bool fading_ = false;
};

}  // namespace engine
