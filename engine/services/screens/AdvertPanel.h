#pragma once
// AdvertPanel: the house-advert panel of the local advertising service, drawn from its Panel
// model: the advert's headline, body and picture, the countdown ("5 seconds left") with a bar
// that empties with it, a skip button that calls Skip(), a hint on the rewarded placement,
// and a test mark when the service runs in test mode. It opens when the model's panel opens
// and closes when the advert finishes (countdown or skip). It sorts over every other canvas
// and its backdrop takes every pointer press, so nothing below is clicked while it shows.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/services/screens/AdvertArt.h"
#include "engine/services/screens/ScreenFrame.h"

namespace engine {

class AdvertPanel {
 public:
  // `fallbackHeadline` is shown for an advert without content (the settings hold none).
  AdvertPanel(World& world, LocalAdvertising& ads, std::string fallbackHeadline);

  // Follows the model: opens, refreshes the countdown, or closes. Once per frame and after
  // anything that may have changed the panel.
  void Update();
  // The skip button: skips the running advert. False when none is showing.
  bool Skip();
  bool isOpen() const { return frame_.isOpen(); }

  ScreenFrame& frame() { return frame_; }
  Text& headline() const { return *headline_; }
  Text& body() const { return *body_; }
  Text& countdown() const { return *countdown_; }
  Text& hint() const { return *hint_; }
  UiImage& countdownBar() const { return *bar_; }
  GameObject& testMark() const { return *testMark_; }
  Button& skipButton() const { return *skip_.button; }
  const AdvertArt& art() const { return *art_; }

 private:
  void Show(const LocalAdvertising::Panel& panel);
  void ShowCountdown(double secondsLeft);
  // Centres headline and body as one block in their column.
  void LayOutWords();

  LocalAdvertising& ads_;
  std::string fallbackHeadline_;
  ScreenFrame frame_;
  std::unique_ptr<AdvertArt> art_;
  Ref<RectTransform> words_;
  Ref<Text> headline_;
  Ref<Text> body_;
  Ref<Text> countdown_;
  Ref<Text> hint_;
  Ref<UiImage> bar_;
  Ref<GameObject> testMark_;
  BuiltButton skip_;
  Connection skipClick_;
  const LocalAdvertising::HouseAdvert* shown_ = nullptr;
  // Adverts in the order first shown; an advert's place picks its palette, so each keeps its
  // look and adverts shown in turn differ.
  std::vector<const LocalAdvertising::HouseAdvert*> seen_;
  double startSeconds_ = 0.0;  // the countdown when the advert opened
  int shownSeconds_ = -1;      // whole seconds the countdown text shows
};

}  // namespace engine
