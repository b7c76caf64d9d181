/*
 * Builds a complete UI screen in code and returns pointers to the parts a caller may read or
 * drive. The helpers build on each other: Rect makes a placed rectangle, Fill stretches one over
 * its parent, Label puts text into a Fill, and buttons and toggles combine these with images.
 * Build works from the canvas down, parents before children, and hooks up listeners before setting
 * the values they display. The objects belong to the world, so the returned pointers are good only
 * while those objects exist.
 */
#include "bench/ui/ShowcaseScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::bench {
namespace {

constexpr Color kPanel{0.12f, 0.14f, 0.22f, 1.0f};
constexpr Color kAccent{0.95f, 0.65f, 0.15f, 1.0f};
constexpr Color kText{0.95f, 0.95f, 0.95f, 1.0f};

// Anchors are fractions of the parent, with y pointing up, so offsets from a top anchor are
// negative. Where both anchors are equal on an axis, size is the plain size; where they span the
// parent, size is added to the span, so -16 means 16 narrower than the parent.
RectTransform& Rect(World& world, const char* name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 position, Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

// Anchors from 0 to 1 with no extra size make the child follow its parent's rectangle exactly,
// also when that is resized.
RectTransform& Fill(World& world, const char* name, GameObject& parent) {
  return Rect(world, name, parent, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
}

Text& Label(World& world, GameObject& parent, const std::string& text, float size, TextAnchor alignment) {
  Text& label = Fill(world, "label", parent).gameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetColor(kText);
  // The text covers its whole parent, so it must not take pointer hits meant for the button or row
  // beneath it.
  label.SetRaycastTarget(false);
  return label;
}

// Hangs from the parent's top-left corner. At 48 high, the menu's steps of 64 leave gaps of 16
// between buttons.
Button& MakeButton(World& world, GameObject& parent, const char* name, Vec2 position) {
  RectTransform& rt =
      Rect(world, name, parent, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), position, Vec2(220.0f, 48.0f));
  rt.gameObject().AddComponent<UiImage>().SetColor(Color{0.25f, 0.3f, 0.45f, 1.0f});
  Button& button = rt.gameObject().AddComponent<Button>();
  button.SetSelectedColor(Color{1.6f, 1.4f, 0.8f, 1.0f});  // focus glows warm
  Label(world, rt.gameObject(), name, 24.0f, TextAnchor::MiddleCenter);
  return button;
}

Toggle& MakeToggle(World& world, GameObject& parent, const char* name, Vec2 position, bool on) {
  RectTransform& rt =
      Rect(world, name, parent, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), position, Vec2(36.0f, 36.0f));
  rt.gameObject().AddComponent<UiImage>().SetColor(Color{0.3f, 0.3f, 0.35f, 1.0f});
  Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
  // Centred in the 36-unit box, the 22-unit mark leaves a border of 7 on each side.
  RectTransform& check =
      Rect(world, "check", rt.gameObject(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(22.0f));
  UiImage& mark = check.gameObject().AddComponent<UiImage>();
  mark.SetColor(kAccent);
  // The mark lies over the box, so it lets clicks through to the toggle.
  mark.SetRaycastTarget(false);
  toggle.SetCheckGraphic(&mark);
  // Sets the starting state without raising a change event, after the mark has been handed over.
  toggle.SetIsOnWithoutNotify(on);
  // Anchored to the box's right edge with its pivot on the left, so the caption starts 12 units
  // outside the box and takes over its height.
  RectTransform& text = Rect(world, "caption", rt.gameObject(), Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.5f),
                             Vec2(12.0f, 0.0f), Vec2(160.0f, 0.0f));
  Label(world, text.gameObject(), name, 22.0f, TextAnchor::MiddleLeft);
  return toggle;
}

// A 32 x 32 crosshair: white lines with a transparent surround.
std::shared_ptr<UiTexture> MakeCrosshair() {
  auto texture = std::make_shared<UiTexture>("crosshair", 32, 32, 0x00000000u);
  for (int i = 0; i < 32; ++i) {
    // Skipping 12 to 19 leaves an 8-pixel gap in the middle and four arms of 12 pixels. Rows and
    // columns 15 and 16 are the two central ones of 32, so the lines are two pixels thick and
    // exactly centred.
    if (i < 12 || i > 19) {
      texture->SetPixel(i, 15, 255, 255, 255, 255);
      texture->SetPixel(i, 16, 255, 255, 255, 255);
      texture->SetPixel(15, i, 255, 255, 255, 255);
      texture->SetPixel(16, i, 255, 255, 255, 255);
    }
  }
  texture->Touch();
  return texture;
}

// Draws the crosshair in the top-right corner from the immediate-mode GUI pass.
class CrosshairGui : public Component {
 public:
  std::shared_ptr<UiTexture> texture;
  void OnGui() override {
    // Build assigns the texture after adding the component, so until then nothing is drawn. The
    // 64-unit square starts 80 from the right edge, which leaves a margin of 16, the same as at
    // the top.
    if (texture)
      Gui::DrawTexture(GuiRect{Gui::screenWidth() - 80.0f, 16.0f, 64.0f, 64.0f}, *texture, GuiScaleMode::ScaleToFit);
  }
};

}  // namespace

// The struct is returned by value, which is harmless to its pointers: they lead to components in
// the world, not into the struct. tweens is needed only for the pulsing badge.
ShowcaseScreen ShowcaseScreen::Build(World& world, TweenSystem& tweens) {
  ShowcaseScreen s;
  GameObject& root = world.CreateObject("UiShowcase");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  // Positions and sizes below are in units of this 1280 x 720 layout. At 1920 x 1080 width and
  // height both give a factor of 1.5, so the match value matters only for other aspect ratios.
  canvas.SetReferenceResolution(Vec2(1280.0f, 720.0f));
  canvas.SetMatchWidthOrHeight(0.5f);
  root.AddComponent<PointerHitTester>();
  GameObject& background = Fill(world, "background", root).gameObject();
  background.AddComponent<UiImage>().SetColor(kPanel);

  RectTransform& title = Rect(world, "title", background, Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f),
                              Vec2(0.0f, -20.0f), Vec2(0.0f, 70.0f));
  Label(world, title.gameObject(), "UI Showcase", 52.0f, TextAnchor::MiddleCenter).SetColor(kAccent);

  // Left column: menu buttons, a slider with its value, toggles.
  s.play = &MakeButton(world, background, "Play", Vec2(60.0f, -120.0f));
  s.options = &MakeButton(world, background, "Options", Vec2(60.0f, -184.0f));
  s.quit = &MakeButton(world, background, "Quit", Vec2(60.0f, -248.0f));
  s.quit->SetInteractable(false);

  RectTransform& slider = Rect(world, "volume", background, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f),
                               Vec2(60.0f, -340.0f), Vec2(220.0f, 16.0f));
  slider.gameObject().AddComponent<UiImage>().SetColor(Color{0.3f, 0.3f, 0.35f, 1.0f});
  s.volume = &slider.gameObject().AddComponent<Slider>();
  // Fill and handle share this parent, which covers the slider, so both are placed against the
  // same width.
  RectTransform& area = Fill(world, "fillArea", slider.gameObject());
  RectTransform& fill = Fill(world, "fill", area.gameObject());
  UiImage& fillImage = fill.gameObject().AddComponent<UiImage>();
  fillImage.SetColor(kAccent);
  fillImage.SetRaycastTarget(false);
  // The handle spans the 16-unit track and adds 14, which makes it 30 high and 14 wide.
  RectTransform& handle = Rect(world, "handle", area.gameObject(), Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(0.5f), Vec2(0.0f),
                               Vec2(14.0f, 14.0f));
  handle.gameObject().AddComponent<UiImage>().SetColor(kText);
  s.volume->SetFillRect(&fill);
  s.volume->SetHandleRect(&handle);
  RectTransform& value = Rect(world, "volumeValue", slider.gameObject(), Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f),
                              Vec2(0.0f, 0.5f), Vec2(16.0f, 0.0f), Vec2(200.0f, 30.0f));
  s.volumeLabel = &Label(world, value.gameObject(), "", 22.0f, TextAnchor::MiddleLeft);
  // The listener captures this copy of the pointer. Capturing s by reference would leave it bound
  // to a local variable that ends with Build.
  Text* volumeLabel = s.volumeLabel;
  s.volumeShown = s.volume->onValueChanged().Connect(
      [volumeLabel](float v) { volumeLabel->SetText(fmt::format("Volume {:.0f}%", v * 100.0f)); });
  // Set after the listener is connected, so this change writes Volume 70% into the label, which
  // was created empty.
  s.volume->SetValue(0.7f);

  s.music = &MakeToggle(world, background, "Music", Vec2(60.0f, -390.0f), true);
  s.hd = &MakeToggle(world, background, "HD", Vec2(60.0f, -440.0f), false);

  // Middle: wrapped text, health bar, cooldown pie, rotated badge.
  RectTransform& paragraph = Rect(world, "paragraph", background, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                                  Vec2(0.0f, -120.0f), Vec2(360.0f, 150.0f));
  paragraph.gameObject().AddComponent<UiImage>().SetColor(Color{0.18f, 0.2f, 0.3f, 1.0f});
  Label(world, paragraph.gameObject(),
        "Hold the line until the last squad falls. Flankers come round the crates while the heavy pushes the "
        "middle.",
        20.0f, TextAnchor::UpperLeft);

  // The bar reaches from -180 to 60 around the middle line, clear of the cooldown pie, which
  // starts at 88. The fill of 0.4 covers 96 of its 240 units.
  RectTransform& bar = Rect(world, "health", background, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                            Vec2(-60.0f, -300.0f), Vec2(240.0f, 24.0f));
  bar.gameObject().AddComponent<UiImage>().SetColor(Color{0.3f, 0.1f, 0.1f, 1.0f});
  s.health = &Fill(world, "healthFill", bar.gameObject()).gameObject().AddComponent<UiImage>();
  s.health->SetColor(Color{0.85f, 0.15f, 0.15f, 1.0f});
  s.health->SetFillMethod(ImageFill::Horizontal);
  s.health->SetFillAmount(0.4f);

  RectTransform& pie = Rect(world, "cooldown", background, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                            Vec2(120.0f, -290.0f), Vec2(64.0f, 64.0f));
  s.cooldown = &pie.gameObject().AddComponent<UiImage>();
  s.cooldown->SetColor(Color{0.3f, 0.7f, 1.0f, 1.0f});
  s.cooldown->SetFillMethod(ImageFill::Radial360);
  s.cooldown->SetFillOrigin(FillOrigin::Top);
  // 0.65 of a full circle is 234 degrees, counted from the top.
  s.cooldown->SetFillAmount(0.65f);

  // The pivot is in the centre, so both the 15 degree tilt and the pulsing scale work around the
  // badge's middle.
  RectTransform& badge = Rect(world, "badge", background, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f),
                              Vec2(0.0f, -420.0f), Vec2(70.0f, 70.0f));
  s.badge = &badge.gameObject().AddComponent<UiImage>();
  s.badge->SetColor(kAccent);
  badge.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 15.0f));
  tweens.Scale(badge.gameObject(), Vec3(1.25f, 1.25f, 1.0f), 0.8f).SetEase(Ease::CircularInOut).PingPong();

  // Right: a masked scroll view of rows, halfway down.
  RectTransform& view = Rect(world, "scroll", background, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f),
                             Vec2(-60.0f, -120.0f), Vec2(280.0f, 300.0f));
  view.gameObject().AddComponent<UiImage>().SetColor(Color{0.18f, 0.2f, 0.3f, 1.0f});
  view.gameObject().AddComponent<RectMask>();
  s.scroll = &view.gameObject().AddComponent<ScrollView>();
  // The content is 600 high in a view of 300, so half of it always lies outside and is clipped by
  // the mask.
  RectTransform& content = Rect(world, "content", view.gameObject(), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f),
                                Vec2(0.5f, 1.0f), Vec2(0.0f), Vec2(0.0f, 600.0f));
  s.scroll->SetContent(&content);
  for (int i = 0; i < 10; ++i) {
    // Ten rows on a step of 60 fill the 600 units exactly. Each is 48 high with 6 free above and
    // below, so the last one runs from -546 to -594. The width is 280 less 16, which is 264.
    RectTransform& row = Rect(world, "row", content.gameObject(), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f),
                              Vec2(0.0f, -60.0f * i - 6.0f), Vec2(-16.0f, 48.0f));
    row.gameObject().AddComponent<UiImage>().SetColor(i % 2 ? Color{0.28f, 0.32f, 0.46f, 1.0f}
                                                            : Color{0.22f, 0.26f, 0.4f, 1.0f});
    Label(world, row.gameObject(), fmt::format("Leaderboard row {}", i + 1), 20.0f, TextAnchor::MiddleCenter);
  }
  // Half of the 300 units of overflow are scrolled away. This comes after SetContent, since the
  // position refers to that content.
  s.scroll->SetVerticalNormalizedPosition(0.5f);

  // Bottom: a banner fading out over two seconds of real time.
  RectTransform& banner = Rect(world, "banner", background, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f),
                               Vec2(0.0f, 40.0f), Vec2(600.0f, 60.0f));
  s.banner = &Label(world, banner.gameObject(), "Round 3 - Fight!", 40.0f, TextAnchor::MiddleCenter);
  s.banner->FadeAlpha(0.0f, 2.0f, true);

  s.crosshair = MakeCrosshair();
  // The component and the returned struct share ownership of the texture. The object stands
  // outside the canvas hierarchy, because it draws through OnGui.
  world.CreateObject("crosshairGui").AddComponent<CrosshairGui>().texture = s.crosshair;

  GameObject& events = world.CreateObject("EventSystem");
  s.router = &events.AddComponent<EventRouter>();
  // Needs s.play, so the router is set up after the buttons; Play then holds the first focus.
  s.router->SetFirstSelected(s.play);
  return s;
}

}  // namespace engine::bench
