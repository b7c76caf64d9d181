// Frame costs of the UI and tweens: building a menu screen's draw data, hit testing, laying out
// a paragraph, advancing a thousand tweens, a counted-allocation check that a steady frame
// with a screen, fades, tweens, input and the GUI pass allocates nothing, and the round-start
// caption still and scaling (drawn through a headless renderer and through offscreen GL).
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRecord.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRenderBridge.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Draws a texture from the GUI pass. The component keeps a bare pointer, so whoever sets it must
// keep the texture alive for as long as frames run; while it is null nothing is drawn.
class GuiBadge : public Component {
 public:
  const UiTexture* texture = nullptr;
  void OnGui() override {
    if (texture) Gui::DrawTexture(GuiRect{10.0f, 10.0f, 64.0f, 64.0f}, *texture, GuiScaleMode::ScaleToFit);
  }
};

// A world with a menu: a canvas of `rows` x 4 labelled buttons over a background.
struct BenchUi {
  // Declaration order matters here: the world is built on the registry, and the UI and tween
  // systems on the world, so they are constructed in this order and destroyed in reverse.
  TypeRegistry registry;
  World world{registry};
  UiSystem ui{world};
  TweenSystem tweens{world};
  Canvas* canvas = nullptr;
  std::vector<Button*> buttons;

  // Builds 4 * rows buttons, so 20 rows give the 80 of the menu benchmarks and 10 rows give 40.
  explicit BenchUi(int rows) {
    SetConsoleLogging(false);
    RegisterUiTypes(registry);
    world.CreateScene("Bench", 0);
    ui.SetScreenSize(Vec2(1280.0f, 720.0f));
    world.CreateObject("EventSystem").AddComponent<EventRouter>();
    GameObject& root = world.CreateObject("canvas");
    canvas = &root.AddComponent<Canvas>();
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    root.AddComponent<PointerHitTester>();
    GameObject& background = world.CreateObject("background", &root);
    RectTransform& bg = background.AddComponent<RectTransform>();
    // Anchors from 0 to 1 with a zero size delta stretch the background over its parent instead of
    // giving it a fixed size. The labels below do the same inside their buttons.
    bg.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    bg.SetSizeDelta(Vec2(0.0f));
    background.AddComponent<UiImage>().SetColor(Color{0.1f, 0.1f, 0.2f, 1.0f});
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 4; ++c) {
        GameObject& o = world.CreateObject("button", &background);
        RectTransform& rt = o.AddComponent<RectTransform>();
        // Columns sit at x = -300, -100, 100 and 300, leaving 20 units between buttons 180 wide.
        // Rows are 30 apart and 26 high; the twentieth row (r = 19) lands at y = -320.
        rt.SetAnchoredPosition(Vec2(-300.0f + 200.0f * c, 250.0f - 30.0f * r));
        rt.SetSizeDelta(Vec2(180.0f, 26.0f));
        o.AddComponent<UiImage>();
        buttons.push_back(&o.AddComponent<Button>());
        GameObject& label = world.CreateObject("label", &o);
        RectTransform& lr = label.AddComponent<RectTransform>();
        lr.SetAnchors(Vec2(0.0f), Vec2(1.0f));
        lr.SetSizeDelta(Vec2(0.0f));
        Text& text = label.AddComponent<Text>();
        text.SetText("Option " + std::to_string(r * 4 + c));
        text.SetFontSize(16.0f);
        text.SetAlignment(TextAnchor::MiddleCenter);
        // A label covers its whole button, so it is kept out of hit testing and leaves the pointer
        // to the button's image.
        text.SetRaycastTarget(false);
      }
    // One frame runs before the constructor returns, so the first-frame work stays out of the
    // timed loops.
    world.Tick(1.0 / 60.0);
  }
};

void BM_BuildDrawList_Menu80Buttons(benchmark::State& state) {
  BenchUi b(20);
  for (auto _ : state) {
    b.ui.BuildCanvasDrawList();
    benchmark::DoNotOptimize(b.ui.drawList().size());
  }
  // Read after the loop, so both counters describe the last list built. They give the timing a
  // scale: a change in quads or batches means the screen changed, not just the speed.
  state.counters["quads"] = static_cast<double>(b.ui.drawList().size());
  state.counters["batches"] = b.ui.drawList().batchCount();
}
BENCHMARK(BM_BuildDrawList_Menu80Buttons);

void BM_HitTest_Menu80Buttons(benchmark::State& state) {
  BenchUi b(20);
  float x = 0.0f;
  for (auto _ : state) {
    // Sweeps the pointer along one horizontal line in steps of 7, so hits on buttons and gaps are
    // mixed. The wrap is tested before the step, so x runs 7, 14, ... 1281 and then restarts at 0.
    x = x > 1280.0f ? 0.0f : x + 7.0f;
    benchmark::DoNotOptimize(b.ui.HitTest(Vec2(x, 500.0f)));
  }
}
BENCHMARK(BM_HitTest_Menu80Buttons);

void BM_TextLayout_WrappedParagraph(benchmark::State& state) {
  std::shared_ptr<Font> font = Font::Default();
  // Without a font there is nothing to lay out, so the benchmark is reported as skipped with an
  // error instead of timing an empty loop.
  if (!font) {
    state.SkipWithError("no system font");
    return;
  }
  TextLayout layout;
  TextStyle style;
  style.fontSize = 18.0f;
  const std::string paragraph =
      "Hold the line until the last squad falls. Flankers come round the crates while the heavy "
      "pushes the middle; grenades follow anyone who camps the same corner for too long.";
  for (auto _ : state) {
    layout.Build(*font, paragraph, style, Vec2(420.0f, 400.0f));
    benchmark::DoNotOptimize(layout.lines().size());
  }
}
BENCHMARK(BM_TextLayout_WrappedParagraph);

void BM_Tweens_1000PingPong(benchmark::State& state) {
  BenchUi b(1);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = b.world.CreateObject("t");
    // Durations run from 0.5 to about 1.5 seconds in steps of a millisecond, so the tweens drift
    // apart and do not all turn round on the same frame.
    b.tweens.Scale(o, Vec3(2.0f), 0.5f + 0.001f * i).SetEase(Ease::ElasticOut).PingPong();
  }
  // Calls the tween system directly, which keeps the rest of a world tick out of the time.
  for (auto _ : state) b.tweens.Update();
  // One iteration counts as 1000 items, so the reported rate is tweens per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens_1000PingPong);

// A steady frame (menu drawn, fades and endless tweens running, the mouse moving over the
// buttons, navigation, the GUI pass drawing a texture) allocates nothing.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  BenchUi b(10);
  UiTexture badge("badge", 32, 32, 0xFFFFFFFFu);
  b.world.CreateObject("gui").AddComponent<GuiBadge>().texture = &badge;
  // The scale tweens take buttons 0 to 7 and the fade below takes button 9, so the two effects run
  // on separate objects.
  for (std::size_t i = 0; i < 8; ++i) {
    b.tweens.Scale(b.buttons[i]->gameObject(), Vec3(1.1f), 0.4f).SetEase(Ease::CircularInOut).PingPong();
  }
  UiImage* pulse = b.buttons[9]->GetComponent<UiImage>();
  b.buttons[0]->Select();
  UiInput input;
  input.pointerPresent = true;
  // Thirty warm-up frames move the pointer from x = 0 to 1160 before anything is counted, so
  // one-time allocations such as growing buffers are not charged to the steady frames.
  for (int i = 0; i < 30; ++i) {
    input.pointerPosition = Vec2(static_cast<float>(i * 40), 500.0f);
    b.ui.SetInput(input);
    b.world.Tick(1.0 / 60.0);
  }
  long frames = 0;
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new fade each second of frames (replacing the running one) is part of steady play.
    if (frames % 60 == 0) pulse->FadeAlpha(frames % 120 == 0 ? 0.2f : 1.0f, 0.5f, true);
    // The pointer wraps inside the 1280-wide screen while y runs from 400 to 599: at frame 100 it
    // is at (1300 % 1280, 500) = (20, 500).
    input.pointerPosition = Vec2(static_cast<float>((frames * 13) % 1280), 400.0f + static_cast<float>(frames % 200));
    input.navigate = frames % 30 == 0 ? NavDirection::Down : NavDirection::None;
    b.ui.SetInput(input);
    // Taken after the fade and the input are set, so the difference below covers the world tick
    // alone. The timer is paused for the same bookkeeping.
    const long before = sfbench::AllocationCount();
    state.ResumeTiming();
    b.world.Tick(1.0 / 60.0);
    state.PauseTiming();
    allocations += sfbench::AllocationCount() - before;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  // The total is tested, not the average, so a single allocation in a long run is enough to fail
  // the benchmark.
  if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
}
BENCHMARK(BM_SteadyFrameAllocations);

// The same menu handed to a (headless) renderer through the bridge each frame: converting the
// draw data and uploading nothing new allocates nothing either.
void BM_SteadyFrameThroughTheRenderer(benchmark::State& state) {
  BenchUi b(10);
  // The render types join the registry the world already uses, before the renderer is created on
  // that world.
  RegisterRenderTypes(b.registry);
  std::unique_ptr<RenderSystem> render = RenderSystem::CreateHeadless(b.world, {1280, 720});
  UiRenderBridge bridge(b.ui, *render);
  for (int i = 0; i < 10; ++i) b.world.Tick(1.0 / 60.0);
  // Nothing but the tick runs in this loop, so one difference around the whole loop is enough and
  // the timer needs no pausing.
  const long before = sfbench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    b.world.Tick(1.0 / 60.0);
    ++frames;
  }
  const long allocations = sfbench::AllocationCount() - before;
  state.counters["overlay_quads"] = static_cast<double>(render->LastFrame().overlay.size());
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
}
BENCHMARK(BM_SteadyFrameThroughTheRenderer);

// The round-start caption: "Round 1" in bold at 96 canvas units on a 1280 x 720 canvas, through
// the bridge to a renderer, from a fresh font whose atlas is filled in one untimed frame as the
// round-start screen fills it (the caption's glyphs at every size of scales 0.6 to 1.4, as on a
// run's first round). Still: at scale 1 every frame.
// Scaling: the caption animation's path, eased from 1.4 down to 1 over its hold and on toward
// 0.6 while it fades out, one pass of 72 frames per run. Arguments:
// scaling (0 or 1), renderer (0 headless, 1 offscreen GL). Counters: the atlas's final side in
// pixels, its glyphs, and the UI texture bytes the bridge copied per frame.
void BM_CaptionFrame(benchmark::State& state) {
  const bool scaling = state.range(0) != 0;
  const bool gl = state.range(1) != 0;
  BenchUi b(0);
  FontLoadResult bold = LoadFont(FontRecord{"DejaVu Sans", "Bold"});
  if (!bold.font) {
    state.SkipWithError("no bold system font");
    return;
  }
  RegisterRenderTypes(b.registry);
  std::unique_ptr<RenderSystem> render;
  if (gl) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 1280;
    settings.height = 720;
    render = RenderSystem::CreateWindowed(b.world, settings).system;
    if (!render) {
      state.SkipWithError("no offscreen GL context");
      return;
    }
    b.world.SetHeadless(false);
  } else {
    render = RenderSystem::CreateHeadless(b.world, {1280, 720});
  }
  UiRenderBridge bridge(b.ui, *render);
  GameObject& caption = b.world.CreateObject("caption", &b.canvas->gameObject());
  RectTransform& rect = caption.AddComponent<RectTransform>();
  rect.SetAnchoredPosition(Vec2(0.0f, 40.0f));
  rect.SetSizeDelta(Vec2(900.0f, 140.0f));
  Text& text = caption.AddComponent<Text>();
  text.SetFont(bold.font);
  text.SetFontSize(96.0f);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
  text.SetVerticalOverflow(VerticalOverflow::Overflow);
  text.SetText("Round 1");
  text.PrepareScales(0.6f, 1.4f);
  b.world.Tick(1.0 / 60.0);  // the caption's first frame: the atlas is made and reaches the renderer
  constexpr float kStep = 1.0f / 60.0f;
  constexpr float kApproach = 7.0f * kStep;  // the caption's scale approach per frame
  float scale = scaling ? 1.4f : 1.0f;
  int frame = 0;
  const long allocationsBefore = sfbench::AllocationCount();
  const std::uint64_t copiedBefore = bridge.copiedBytes();
  for (auto _ : state) {
    if (scaling) {
      const float target = frame < 42 ? 1.0f : 0.6f;  // hold (fade in and hold), then fade out
      scale += (target - scale) * kApproach;
      caption.transform().SetLocalScale(Vec3(scale));
    }
    b.world.Tick(kStep);
    ++frame;
  }
  const double frames = static_cast<double>(std::max(frame, 1));
  state.counters["atlas_px"] = bold.font->atlas().texture().width();
  state.counters["glyphs"] = bold.font->atlas().glyphCount();
  state.counters["copied_bytes/frame"] = static_cast<double>(bridge.copiedBytes() - copiedBefore) / frames;
  state.counters["allocations/frame"] = static_cast<double>(sfbench::AllocationCount() - allocationsBefore) / frames;
}
BENCHMARK(BM_CaptionFrame)
    ->ArgNames({"scaling", "gl"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(72)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
