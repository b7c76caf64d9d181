#pragma once
// ScreenBuilder: makes the objects of a screen built in code: a root canvas in the persistent
// scene, rectangles, plain-colour boxes, labels and buttons with a focus ring. Everything it
// makes is an ordinary object of the world, owned by its parent (the root by its scene).
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/services/screens/TextFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

// Where a rectangle sits in its parent (see RectTransform.h); canvas units.
struct Placement {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0.0f};
  Vec2 sizeDelta{0.0f};

  // A fixed-size rectangle whose pivot sits at `anchor` of the parent plus `position`.
  static Placement At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    return Placement{anchor, anchor, pivot, position, size};
  }
  // Spans the parent's rectangle between the anchor fractions, grown by `sizeDelta`.
  static Placement Span(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta = Vec2(0.0f), Vec2 position = Vec2(0.0f),
                        Vec2 pivot = Vec2(0.5f)) {
    return Placement{anchorMin, anchorMax, pivot, position, sizeDelta};
  }
};

// A button as built: the widget, the ring drawn round it while it has the focus (enabled by
// whoever tracks the focus), its face (the widget's target graphic) and its caption.
struct BuiltButton {
  Button* button = nullptr;
  UiImage* ring = nullptr;
  UiImage* face = nullptr;
  Text* label = nullptr;
};

class ScreenBuilder {
 public:
  // One-line labels are handed to `fitter` (may be null) to keep them whole on narrow screens.
  ScreenBuilder(World& world, TextFitter* fitter) : world_(world), fitter_(fitter) {}

  // A root object in the persistent scene (it survives scene loads) with a canvas scaled from
  // the reference resolution at `sortingOrder`, a pointer hit tester and an event router.
  GameObject& Root(std::string name, int sortingOrder);
  RectTransform& Rect(GameObject& parent, std::string name, const Placement& placement);
  // A rectangle covering the parent's, `inset` units in from each side.
  RectTransform& Fill(GameObject& parent, std::string name, float inset = 0.0f);
  // A plain-colour image on a new rectangle; it takes pointer presses only when `blocks`.
  UiImage& Box(GameObject& parent, std::string name, const Placement& placement, Color color, bool blocks = false);
  // Text covering the parent's rectangle; never a pointer target. A one-line label (not
  // `wraps`) shrinks to fit its width on narrow screens.
  Text& Label(GameObject& parent, std::string name, std::string_view text, float size, TextAnchor alignment,
              Color color, bool wraps = false);
  // A button: focus ring, face of `color`, centred caption of `captionSize`.
  BuiltButton MakeButton(GameObject& parent, std::string name, std::string_view caption, const Placement& placement,
                         Color color, float captionSize);

 private:
  World& world_;
  TextFitter* fitter_;
};

}  // namespace engine
