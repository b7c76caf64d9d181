/*
 * Runs one world's UI through three frame hooks: queued input goes to the pointers and then to the
 * current router, running fades advance, and the draw list is filled by the canvases first and the
 * GUI passes second. Components register raw pointers that the lists do not own, so each must be
 * taken out before its object goes. The current router is looked up on each call rather than
 * stored. Drawing and hit testing share the sorted canvases and the same tree walk, so both follow
 * one order.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTreeWalk.h"

namespace engine {
namespace {

// Systems constructed and not yet destroyed, in construction order, which makes Find return the
// oldest one for a world.
std::vector<UiSystem*>& LiveSystems() {
  static std::vector<UiSystem*> systems;
  return systems;
}

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void RemoveItem(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  if (Find(world)) LogError("a second UiSystem was made for one world; components will use the first");
  LiveSystems().push_back(this);
  canvases_.reserve(16);
  sorted_.reserve(16);
  routers_.reserve(8);
  selectables_.reserve(64);
  fades_.reserve(32);
  fadeScratch_.reserve(32);
  guiScratch_.reserve(1024);
  inputHook_ = world.AddPhaseHook(FramePhase::FrameInput, [this] {
    if (!inputPending_) return;
    inputPending_ = false;
    ProcessInput(pendingInput_);
  });
  fadeHook_ = world.AddPhaseHook(FramePhase::Tweens, [this] { AdvanceFades(); });
  renderHook_ = world.AddPhaseHook(FramePhase::Render, [this] { EnsureFrameBuilt(); });
}

// The hooks capture this, so they have to be gone before the members they use are.
UiSystem::~UiSystem() {
  world_.RemovePhaseHook(inputHook_);
  world_.RemovePhaseHook(fadeHook_);
  world_.RemovePhaseHook(renderHook_);
  RemoveItem(LiveSystems(), *this);
}

UiSystem* UiSystem::Find(const World& world) {
  for (UiSystem* ui : LiveSystems())
    if (&ui->world_ == &world) return ui;
  return nullptr;
}

void UiSystem::SetScreenSize(Vec2 pixels) { screenSize_ = glm::max(pixels, Vec2(1.0f)); }

// ---------------------------------------------------------------- input

void UiSystem::SetInput(const UiInput& input) {
  // A second call before the hook runs replaces the first input; the two are not merged.
  pendingInput_ = input;
  inputPending_ = true;
}

void UiSystem::ProcessInput(const UiInput& input) {
  EventRouter* router = currentRouter();
  if (!router) {
    pointers_.Reset();
    return;
  }
  pointers_.Process(*this, input);
  // The pointer's handlers may have switched routers.
  if (EventRouter* now = currentRouter()) now->Navigate(input, world_.time().unscaledDelta);
}

// ---------------------------------------------------------------- focus

EventRouter* UiSystem::currentRouter() const {
  // Searched from the back, so a newer router that is inactive or about to be destroyed gives way
  // to the next older one.
  for (auto it = routers_.rbegin(); it != routers_.rend(); ++it)
    if ((*it)->isActiveAndEnabled() && !(*it)->destroyPending()) return *it;
  return nullptr;
}

Selectable* UiSystem::selected() const {
  EventRouter* router = currentRouter();
  return router ? router->selected() : nullptr;
}

// ---------------------------------------------------------------- registration

void UiSystem::AddCanvas(Canvas& canvas) { AddOnce(canvases_, canvas); }
void UiSystem::RemoveCanvas(Canvas& canvas) { RemoveItem(canvases_, canvas); }

void UiSystem::AddRouter(EventRouter& router) {
  // Taken before the list changes, since RouterChanged needs the old answer. With active routers
  // A, B, enabling A gives B, A and focus passes from B to A.
  EventRouter* before = currentRouter();
  // Enabling makes a router the most recent: it moves to the back.
  RemoveItem(routers_, router);
  routers_.push_back(&router);
  RouterChanged(before);
}

void UiSystem::RemoveRouter(EventRouter& router) {
  // The router is already inactive here, so it was current if it was the most recent.
  const bool wasCurrent = !routers_.empty() && routers_.back() == &router;
  // currentRouter() already skips the inactive router and would name its successor, so
  // RouterChanged would see no difference and leave the tints stale.
  EventRouter* before = wasCurrent ? &router : currentRouter();
  RemoveItem(routers_, router);
  RouterChanged(before);
}

// Only the current router's focus shows as selected: re-tint both focused widgets on a change.
void UiSystem::RouterChanged(EventRouter* before) {
  EventRouter* now = currentRouter();
  // Re-enabling the current router, or removing one behind it, ends here and keeps the pointer
  // state.
  if (now == before) return;
  pointers_.Reset();
  if (before)
    if (Selectable* s = before->selected()) s->RefreshVisualState();
  if (now)
    if (Selectable* s = now->selected()) s->RefreshVisualState();
}
void UiSystem::AddSelectable(Selectable& selectable) { AddOnce(selectables_, selectable); }
void UiSystem::RemoveSelectable(Selectable& selectable) { RemoveItem(selectables_, selectable); }
void UiSystem::AddFade(Graphic& graphic) { AddOnce(fades_, graphic); }
void UiSystem::RemoveFade(Graphic& graphic) { RemoveItem(fades_, graphic); }

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
  // sorted_ is one shared buffer, so calling this again while looping over an earlier result
  // rewrites the list being looped over.
  sorted_.clear();
  for (Canvas* canvas : canvases_)
    if (canvas->isActiveAndEnabled() && !canvas->destroyPending() && canvas->isRootCanvas()) sorted_.push_back(canvas);
  // Insertion sort: stable, allocation-free, and the list is short.
  for (std::size_t i = 1; i < sorted_.size(); ++i) {
    Canvas* item = sorted_[i];
    std::size_t j = i;
    auto before = [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder() : a->serial() < b->serial();
    };
    // Orders 5, 1, 5 with serials 1, 2, 3: the second canvas moves ahead of the first and the
    // third stays, giving serials 2, 1, 3.
    while (j > 0 && before(item, sorted_[j - 1])) {
      sorted_[j] = sorted_[j - 1];
      --j;
    }
    sorted_[j] = item;
  }
  return sorted_;
}

// ---------------------------------------------------------------- fades

void UiSystem::AdvanceFades() {
  // A snapshot: finishing fades leave the list, and fade code may start or stop others.
  fadeScratch_.assign(fades_.begin(), fades_.end());
  const Time& time = world_.time();
  for (Graphic* graphic : fadeScratch_) {
    // An earlier fade in this loop may have removed this one, so the pointer is looked up before
    // it is dereferenced. Fades added meanwhile wait for the next call.
    if (std::find(fades_.begin(), fades_.end(), graphic) == fades_.end()) continue;
    if (graphic->AdvanceFade(time.frameDelta, time.unscaledDelta)) RemoveItem(fades_, *graphic);
  }
}

// ---------------------------------------------------------------- hit testing

std::optional<UiHit> UiSystem::HitTest(Vec2 screen) const {
  const std::vector<Canvas*>& canvases = SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const PointerHitTester* tester = canvas->GetComponent<PointerHitTester>();
    // A canvas without an enabled tester is passed over, so canvases behind it can still be hit.
    if (!tester || !tester->isActiveAndEnabled()) continue;
    Graphic* top = nullptr;
    WalkCanvas(*canvas, [&](const GameObject& object, const UiNode& node, const UiRect* clip) {
      // Leaves only this object's visit; the walk still goes on to its children.
      if (clip && !clip->Contains(screen)) return;
      for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->raycastTarget() && graphic->isActiveAndEnabled() && !graphic->destroyPending() &&
            graphic->HitTest(node, screen))
          top = graphic;  // later in drawing order is on top
      }
    });
    if (top) return UiHit{top, canvas};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- drawing

void UiSystem::BuildCanvasDrawList() {
  // A glyph atlas that regrows while building moves glyphs drawn earlier: build again (the
  // second time every glyph is already cached, so it cannot regrow again for the same text).
  // Atlases that filled up in the last frame are emptied before this one asks them for glyphs.
  GlyphAtlas::NewFrame();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint64_t regrowths = GlyphAtlas::regrowthCount();
    // Clears the GUI draws too, so RunGuiPasses has to come after this method.
    drawList_.Clear();
    for (Canvas* canvas : SortedCanvases())
      WalkCanvas(*canvas, [&](const GameObject& object, const UiNode& node, const UiRect* clip) {
        for (const auto& component : object.components()) {
          auto* graphic = dynamic_cast<Graphic*>(component.get());
          if (graphic && graphic->isActiveAndEnabled() && !graphic->destroyPending())
            graphic->AppendQuads(node, clip, drawList_);
        }
      });
    if (GlyphAtlas::regrowthCount() == regrowths) return;
  }
}

void UiSystem::RunGuiPasses() {
  guiScratch_.clear();
  world_.FindAll<Component>(guiScratch_);
  for (GuiEvent event : {GuiEvent::Layout, GuiEvent::Repaint}) {
    // Set again for each pass, so a colour left behind in layout does not tint the repaint.
    Gui::SetColor(Color{});
    Gui::Begin(*this, event);
    // The state is checked before each call, because an earlier OnGui may have disabled a
    // component or marked it for destruction.
    for (Component* c : guiScratch_)
      if (c->started() && c->isActiveAndEnabled() && !c->destroyPending()) c->OnGui();
    Gui::End();
  }
}

void UiSystem::EnsureFrameBuilt() {
  if (builtFrame_ == world_.time().frameCount) return;
  // Stored before building, so a nested call during the build returns at once. The initial -1 lets
  // frame 0 build.
  builtFrame_ = world_.time().frameCount;
  BuildCanvasDrawList();
  RunGuiPasses();
}

}  // namespace engine
