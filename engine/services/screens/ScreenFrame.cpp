/*
 * Builds a modal screen out of ScreenBuilder objects and keeps it closed by leaving its root
 * inactive. Opening activates the root, lays it out and hands the focus to the screen's router;
 * Update then has to run each frame to refit the panel and labels and to switch the focus rings.
 * The objects belong to the world and are held through refs, which most methods test before use.
 */
#include "engine/services/screens/ScreenFrame.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/services/screens/ScreenStyle.h"

namespace engine {

namespace style = screen_style;

ScreenFrame::ScreenFrame(World& world, std::string name, int sortingOrder, Vec2 panelSize)
    : world_(world), builder_(world, &fitter_), panelSize_(panelSize) {
  GameObject& root = builder_.Root(std::move(name), sortingOrder);
  root_.Reset(&root);
  canvas_.Reset(root.GetComponent<Canvas>());
  router_.Reset(root.GetComponent<EventRouter>());
  builder_.Box(root, "backdrop", Placement::Span(Vec2(0.0f), Vec2(1.0f)), style::kBackdrop, true);
  UiImage& panel =
      builder_.Box(root, "panel", Placement::At(Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), panelSize), style::kPanel, true);
  panel_.Reset(panel.gameObject().GetComponent<RectTransform>());
  root.SetActive(false);
}

ScreenFrame::~ScreenFrame() {
  if (GameObject* root = root_.get()) world_.DestroyNow(*root);
}

bool ScreenFrame::isOpen() const {
  const GameObject* root = root_.get();
  return root && root->activeSelf();
}

void ScreenFrame::Open(Selectable* focus) {
  GameObject* root = root_.get();
  if (!root) return;
  if (!root->activeSelf()) root->SetActive(true);
  // Runs after the activation, because Update returns at once on a closed screen.
  Update();
  if (EventRouter* router = router_.get()) {
    router->SetFirstSelected(focus);
    router->SetSelected(focus);
  }
}

void ScreenFrame::Close() {
  GameObject* root = root_.get();
  if (!root || !root->activeSelf()) return;
  if (EventRouter* router = router_.get()) router->SetSelected(nullptr);
  root->SetActive(false);
}

void ScreenFrame::RaiseRouter() {
  EventRouter* router = router_.get();
  if (!router || !isOpen()) return;
  // The router is already enabled here, so it is switched off first to make enabling it a real
  // change.
  router->SetEnabled(false);
  router->SetEnabled(true);
}

void ScreenFrame::TrackFocus(Selectable& widget, Graphic& ring) {
  focusMarks_.push_back(FocusMark{Ref<Selectable>(&widget), Ref<Graphic>(&ring)});
}

void ScreenFrame::Update() {
  if (!isOpen()) return;
  // A canvas of 900 x 500 leaves 860 x 460, so a 1000 x 400 panel becomes 860 x 400. The floor of
  // 1 keeps the size positive on a tiny canvas.
  const Vec2 room = glm::max(canvas_->size() - Vec2(2.0f * style::kScreenMargin), Vec2(1.0f));
  const Vec2 size = glm::min(panelSize_, room);
  if (panel_->sizeDelta() != size) panel_->SetSizeDelta(size);
  fitter_.Update();
  const EventRouter* router = router_.get();
  // While another router is current nothing counts as focused, so this screen's rings go off.
  const Selectable* focused = router && router->isCurrent() ? router->selected() : nullptr;
  for (FocusMark& mark : focusMarks_) {
    Graphic* ring = mark.ring.get();
    if (!ring) continue;
    const bool show = focused && mark.widget.get() == focused && focused->IsInteractable();
    if (ring->enabled() != show) ring->SetEnabled(show);
  }
}

}  // namespace engine
