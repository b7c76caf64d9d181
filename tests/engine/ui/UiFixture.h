#pragma once
// A headless world with a UiSystem and helpers to build canvases and rectangles, for the UI's
// tests. Screen 800 x 600 unless a test changes it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

// Records calls made by UI bindings: "Method" or "Method:value".
class Listener : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void SetCount(int n) { calls.push_back("SetCount:" + std::to_string(n)); }
  void SetLevel(float v) { calls.push_back("SetLevel:" + std::to_string(v)); }
  void SetFlag(bool b) { calls.push_back(std::string("SetFlag:") + (b ? "true" : "false")); }
  void SetName(std::string s) { calls.push_back("SetName:" + s); }
  static void Register(TypeRegistry& r) {
    r.Component<Listener>("Listener")
        .Method("Ping", &Listener::Ping)
        .Method("SetCount", &Listener::SetCount)
        .Method("SetLevel", &Listener::SetLevel)
        .Method("SetFlag", &Listener::SetFlag)
        .Method("SetName", &Listener::SetName);
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    RegisterUiTypes(registry);
    Listener::Register(registry);
    scene = &world.CreateScene("Ui", 0);
    ui.SetScreenSize(Vec2(800.0f, 600.0f));
  }

  // A root canvas (with a hit tester unless asked otherwise).
  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool hitTester = true) {
    GameObject& o = world.CreateObject(name);
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    if (hitTester) o.AddComponent<PointerHitTester>();
    return canvas;
  }
  // A child with a RectTransform of the given anchors, pivot, position and size.
  RectTransform& MakeRect(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 position, Vec2 sizeDelta) {
    GameObject& o = world.CreateObject(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(sizeDelta);
    return rt;
  }
  // A centred, fixed-size rectangle at `position` (its centre's offset from the parent's centre).
  RectTransform& MakeBox(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    return MakeRect(name, parent, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size);
  }
  // A box with an Image.
  UiImage& MakeImage(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    return MakeBox(name, parent, position, size).gameObject().AddComponent<UiImage>();
  }
  EventRouter& MakeRouter(const std::string& name = "EventSystem") {
    return world.CreateObject(name).AddComponent<EventRouter>();
  }
  void Frames(int n = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) world.Tick(seconds);
  }
  // One frame with a mouse click (press and release) at `screen`.
  void Click(Vec2 screen) {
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

  TypeRegistry registry;
  World world{registry};
  UiSystem ui{world};
  Scene* scene = nullptr;
};

// Silences the console for expected error lines (captures still see them).
class Quiet {
 public:
  Quiet() { SetConsoleLogging(false); }
  ~Quiet() { SetConsoleLogging(true); }
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::testing
