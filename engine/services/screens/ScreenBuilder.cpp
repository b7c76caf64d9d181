/*
 * Makes the parts that service screens are put together from: a canvas root, then rectangles,
 * images, labels and buttons below it. Rect creates and places the objects for all the other
 * parts; Fill wraps it, Box and Label add a graphic to its result, and MakeButton combines them.
 * The objects are created through the world, and the caller gets handles to their components.
 */
#include "engine/services/screens/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/services/screens/ScreenStyle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/PointerHitTester.h"

namespace engine {

namespace style = screen_style;

GameObject& ScreenBuilder::Root(std::string name, int sortingOrder) {
  // Adopted by the persistent scene, so the screen is not tied to the scene being played.
  GameObject& root = world_.Adopt(world_.CreateDetachedObject(std::move(name)), world_.persistentScene());
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(style::kReferenceResolution);
  canvas.SetMatchWidthOrHeight(style::kMatchWidthOrHeight);
  // Each root has a hit tester and a router of its own, so every screen keeps its own selection.
  root.AddComponent<PointerHitTester>();
  root.AddComponent<EventRouter>();
  return root;
}

RectTransform& ScreenBuilder::Rect(GameObject& parent, std::string name, const Placement& placement) {
  GameObject& object = world_.CreateObject(std::move(name), &parent);
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(placement.anchorMin, placement.anchorMax);
  rect.SetPivot(placement.pivot);
  rect.SetAnchoredPosition(placement.position);
  rect.SetSizeDelta(placement.sizeDelta);
  return rect;
}

RectTransform& ScreenBuilder::Fill(GameObject& parent, std::string name, float inset) {
  // The size is a difference from the parent's, so the inset counts twice: 24 gives -48, which is
  // 24 off each edge.
  return Rect(parent, std::move(name), Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-2.0f * inset)));
}

UiImage& ScreenBuilder::Box(GameObject& parent, std::string name, const Placement& placement, Color color,
                            bool blocks) {
  UiImage& image = Rect(parent, std::move(name), placement).gameObject().AddComponent<UiImage>();
  image.SetColor(color);
  image.SetRaycastTarget(blocks);
  return image;
}

Text& ScreenBuilder::Label(GameObject& parent, std::string name, std::string_view text, float size,
                           TextAnchor alignment, Color color, bool wraps) {
  Text& label = Fill(parent, std::move(name)).gameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetColor(color);
  // Captions lie over the faces of buttons; as raycast targets they would take the presses meant
  // for the widget below.
  label.SetRaycastTarget(false);
  // Wrapping labels are left out, as they deal with a narrow box by breaking lines. Without a
  // fitter the label keeps the size given.
  if (fitter_ && !wraps) fitter_->Add(label);
  return label;
}

BuiltButton ScreenBuilder::MakeButton(GameObject& parent, std::string name, std::string_view caption,
                                      const Placement& placement, Color color, float captionSize) {
  BuiltButton built;
  RectTransform& rect = Rect(parent, std::move(name), placement);
  GameObject& object = rect.gameObject();
  // The ring is the widget's own graphic (so presses on its edge count); the face is drawn
  // over it, inset by the ring's width, and carries the state tint.
  built.ring = &object.AddComponent<UiImage>();
  built.ring->SetColor(style::kFocus);
  built.ring->SetEnabled(false);
  built.face =
      &Box(object, "face", Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-2.0f * style::kFocusRing)), color, true);
  // A child of the face, so it is drawn over it and centred within the ring.
  built.label =
      &Label(built.face->gameObject(), "caption", caption, captionSize, TextAnchor::MiddleCenter, style::kText);
  built.button = &object.AddComponent<Button>();
  built.button->SetTargetGraphic(built.face);
  built.button->SetHighlightedColor(Color{1.25f, 1.25f, 1.25f, 1.0f});
  built.button->SetSelectedColor(Color{1.35f, 1.35f, 1.35f, 1.0f});
  built.button->SetPressedColor(Color{0.75f, 0.75f, 0.75f, 1.0f});
  // The tint goes to the face alone. The caption keeps its colour, so a caller that disables a
  // button dims the label itself, as ReviewDialog does for Submit.
  built.button->SetDisabledColor(Color{0.55f, 0.55f, 0.6f, 1.0f});
  return built;
}

}  // namespace engine
