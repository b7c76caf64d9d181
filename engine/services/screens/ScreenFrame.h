#pragma once
// ScreenFrame: what every service screen stands in: a root canvas sorted above the game's
// menus, a dimmed backdrop over the whole screen that takes every pointer press (so nothing
// below is clicked while the screen shows), a panel in the middle sized to the screen, and an
// event router of its own that is current while the screen is open (so keys and gamepads
// reach only the screen). Closed screens are inactive: nothing of them draws, hits or runs.
// It also tracks the focus rings of its buttons. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/screens/ScreenBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"

namespace engine {

class ScreenFrame {
 public:
  // Builds the frame closed. `panelSize` is the panel's size where the screen has room for
  // it (canvas units); on smaller screens it shrinks to leave a margin.
  ScreenFrame(World& world, std::string name, int sortingOrder, Vec2 panelSize);
  // Destroys the screen's objects (they must not be destroyed by anyone else before).
  ~ScreenFrame();
  ScreenFrame(const ScreenFrame&) = delete;
  ScreenFrame& operator=(const ScreenFrame&) = delete;

  ScreenBuilder& builder() { return builder_; }
  GameObject& root() const { return *root_; }
  GameObject& panel() const { return panel_->gameObject(); }
  RectTransform& panelRect() const { return *panel_; }
  Canvas& canvas() const { return *canvas_; }
  EventRouter& router() const { return *router_; }

  bool isOpen() const;
  // Shows the screen, makes its router current and focuses `focus` (may be null).
  void Open(Selectable* focus);
  // Hides the screen; the router that was current before takes over again.
  void Close();
  // Makes the router current again (after another screen's router was enabled).
  void RaiseRouter();

  // A focus ring shown while `widget` is the focused widget of this screen.
  void TrackFocus(Selectable& widget, Graphic& ring);
  void TrackFocus(const BuiltButton& button) { TrackFocus(*button.button, *button.ring); }
  // Per frame while open: fits the panel to the screen and the one-line labels to their
  // widths, and shows the focus rings.
  void Update();

 private:
  struct FocusMark {
    Ref<Selectable> widget;
    Ref<Graphic> ring;
  };

  World& world_;
  TextFitter fitter_;  // before the builder, which hands it the labels
  ScreenBuilder builder_;
  Vec2 panelSize_;
  Ref<GameObject> root_;
  Ref<Canvas> canvas_;
  Ref<EventRouter> router_;
  Ref<RectTransform> panel_;
  std::vector<FocusMark> focusMarks_;
};

}  // namespace engine
