#pragma once
// A headless world with the local services, a UI, an input service fed by queued events and
// the service screens, for the screens' tests: three worlds, three achievements, two house
// adverts with a two-second countdown, and a clock the test sets. Screen 1280 x 720.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/services/ServiceHub.h"
#include "engine/services/screens/ServiceScreens.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine::testing {

// Records the advertising callbacks as "ready:P", "error", "start:P", "finish:P:Result".
struct AdLog : AdvertisingListener {
  std::vector<std::string> calls;
  void OnAdReady(std::string_view p) override { calls.push_back("ready:" + std::string(p)); }
  void OnAdError(std::string_view) override { calls.push_back("error"); }
  void OnAdStart(std::string_view p) override { calls.push_back("start:" + std::string(p)); }
  void OnAdFinish(std::string_view p, AdResult r) override {
    const char* result = r == AdResult::Finished ? "Finished" : r == AdResult::Skipped ? "Skipped" : "Failed";
    calls.push_back("finish:" + std::string(p) + ":" + result);
  }
  // The finish calls only.
  std::vector<std::string> finishes() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("finish:", 0) == 0) out.push_back(c);
    return out;
  }
};

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kDay = 86400;
  static constexpr std::int64_t kStart = 1717243200;  // 2024-06-01 12:00 UTC

  ScreensTest() {
    RegisterUiTypes(registry);
    ui.SetScreenSize(Vec2(1280.0f, 720.0f));
    hub->ads().AddListener(&adLog);
  }
  ~ScreensTest() override {
    screens.reset();
    hub->ads().RemoveListener(&adLog);
  }

  static ServiceHub::Settings HubSettings(std::int64_t* clock) {
    ServiceHub::Settings s;
    s.games.leaderboards = {{"Simulation", "Simulation"}, {"Facility", "Facility"}, {"Surface", "Surface"}};
    s.games.achievements = {
        {"MasterSimulation", "Simulation Master"}, {"NoHeal", "Never Healed"}, {"PistolOnly", "Pistol Only"}};
    s.games.clock = [clock] { return *clock; };
    s.ads.adverts = {{"Facility", "Hold the labs against squads that flank through the vents.", ""},
                     {"Weapon skins", "Earn experience to unlock new skins for every weapon.", ""}};
    s.ads.countdownSeconds = 2.0;
    return s;
  }

  void Frames(int n = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) world.Tick(seconds);
  }
  // One frame with a mouse click at the centre of `widget`'s rectangle.
  void ClickOn(const Component& widget) { ClickAt(UiNode::Of(widget.gameObject()).ScreenBounds().center()); }
  void ClickAt(Vec2 screen) {
    UiInput input;
    input.pointerPresent = true;
    input.pointerPosition = screen;
    input.pointerPressed = true;
    input.pointerReleased = true;
    ui.SetInput(input);
    Frames();
  }
  void Navigate(NavDirection direction) {
    UiInput input;
    input.navigate = direction;
    ui.SetInput(input);
    Frames();
  }
  void Submit() {
    UiInput input;
    input.submit = true;
    ui.SetInput(input);
    Frames();
  }
  // A key or gamepad button pressed in one frame and released in the next.
  void PressKey(int scancode) {
    input.QueueEvent(InputEvent::KeyEvent(scancode, true));
    Frames();
    input.QueueEvent(InputEvent::KeyEvent(scancode, false));
    Frames();
  }
  void PressPad(int button) {
    input.QueueEvent(InputEvent::GamepadConnectedEvent(0, true));
    input.QueueEvent(InputEvent::GamepadButtonEvent(0, button, true));
    Frames();
    input.QueueEvent(InputEvent::GamepadButtonEvent(0, button, false));
    Frames();
  }
  // Initialises advertising and waits until its placements are ready.
  void ReadyAdverts(bool testMode) {
    hub->ads().Initialize("squadfall-test", testMode);
    Frames(2);
    ASSERT_TRUE(hub->ads().IsReady());
  }
  // Launches the review flow and waits for the dialog.
  void OpenReview() {
    auto request = hub->review().RequestReviewFlow({});
    Frames();
    ASSERT_TRUE(request->succeeded());
    launch = hub->review().LaunchReviewFlow(request->info(), {});
    Frames();
    ASSERT_TRUE(hub->review().dialog().open);
  }

  std::int64_t clock = kStart;
  TempDir dir;
  TypeRegistry registry;
  World world{registry};
  Scene& scene = world.CreateScene("Menu", 24);
  std::unique_ptr<ServiceHub> hub = std::make_unique<ServiceHub>(world, dir.path(), HubSettings(&clock));
  UiSystem ui{world};
  InputService input{world, nullptr};
  std::unique_ptr<ServiceScreens> screens =
      std::make_unique<ServiceScreens>(ui, *hub, ServiceScreens::Settings{"Squadfall"});
  AdLog adLog;
  StoreReview::Operation launch;
};

}  // namespace engine::testing
