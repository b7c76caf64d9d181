#pragma once
// UiSystem: the UI of one World. Whoever owns the world makes one beside it (after the world,
// destroyed before it); components find it through UiSystem::Find. It keeps the screen size,
// the canvases, the event routers, the selectables and the running fades, and plugs into the
// frame:
//   FrameInput: the input given to SetInput is processed (hover, presses, clicks, drags,
//               scrolling, navigation and submit through the current event router);
//   Tweens:     alpha fades advance (scaled or unscaled time, as each fade asked);
//   Render:     the canvases' draw data is built, then the immediate-mode GUI passes run.
// Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPointers.h"

namespace engine {

class Canvas;
class EventRouter;
class Graphic;
class Selectable;

struct UiHit {
  Graphic* graphic = nullptr;  // the topmost hit-test target under the point
  Canvas* canvas = nullptr;    // its root canvas
};

class UiSystem {
 public:
  // Hooks into `world`'s frame. At most one UiSystem per world.
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UiSystem of `world`, or nullptr when it has none.
  static UiSystem* Find(const World& world);

  World& world() const { return world_; }
  // The screen (window or offscreen target) in pixels. Default 1280 x 720.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels);

  // ---- Input ----
  // Input for this frame, processed at FramePhase::FrameInput (then forgotten): hand it over
  // earlier in the frame (platform events) or before Tick.
  void SetInput(const UiInput& input);
  // Processes `input` at once (what the FrameInput hook does with the input given).
  void ProcessInput(const UiInput& input);

  // ---- Focus ----
  // The most recently enabled router that is still active and enabled, or nullptr.
  EventRouter* currentRouter() const;
  // The current router's selected widget, or nullptr.
  Selectable* selected() const;

  // ---- Hit testing ----
  // The topmost hit-test target (an active, enabled graphic with raycastTarget) under
  // `screen` (pixels, origin bottom left), searching root canvases with an enabled
  // PointerHitTester from the highest sorting order down. Masks clip targets. Neither the
  // colour's alpha nor the fade multiplier matters.
  std::optional<UiHit> HitTest(Vec2 screen) const;

  // ---- Drawing ----
  // Rebuilds the canvases' part of drawList() (what the Render hook does first).
  void BuildCanvasDrawList();
  // Runs the immediate-mode GUI passes (layout, then repaint), appending GUI draws.
  void RunGuiPasses();
  // Builds this frame's draw data and runs the GUI passes, unless already done this frame.
  // The Render hook calls it; a renderer that gathers the UI before that hook runs calls it
  // itself, so the order in which the systems were made does not matter.
  void EnsureFrameBuilt();
  // This frame's draw data: canvases in sorting order, then the GUI passes' draws.
  const UiDrawList& drawList() const { return drawList_; }
  UiDrawList& mutableDrawList() { return drawList_; }

  // ---- Registration (called by the components themselves) ----
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddRouter(EventRouter& router);
  void RemoveRouter(EventRouter& router);
  void AddSelectable(Selectable& selectable);
  void RemoveSelectable(Selectable& selectable);
  void AddFade(Graphic& graphic);
  void RemoveFade(Graphic& graphic);
  // Enabled selectables on active objects, in the order they were enabled.
  const std::vector<Selectable*>& selectables() const { return selectables_; }
  // Root canvases that are active and enabled, sorted for drawing (ascending sorting order,
  // ties in creation order). Refreshed by each call; the reference stays valid until the next.
  const std::vector<Canvas*>& SortedCanvases() const;

 private:
  void AdvanceFades();
  void RouterChanged(EventRouter* before);

  World& world_;
  Vec2 screenSize_{1280.0f, 720.0f};
  std::vector<Canvas*> canvases_;
  mutable std::vector<Canvas*> sorted_;
  std::vector<EventRouter*> routers_;  // enable order; the back is current
  std::vector<Selectable*> selectables_;
  std::vector<Graphic*> fades_;
  std::vector<Graphic*> fadeScratch_;
  std::vector<Component*> guiScratch_;
  UiDrawList drawList_;
  UiInput pendingInput_;
  bool inputPending_ = false;
  std::int64_t builtFrame_ = -1;
  UiPointers pointers_;
  PhaseHookId inputHook_ = 0;
  PhaseHookId fadeHook_ = 0;
  PhaseHookId renderHook_ = 0;
};

}  // namespace engine
