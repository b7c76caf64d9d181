#pragma once
// A headless world with the input service (the shipped action map), a UI system and a pixel
// canvas, for the touch controls' tests: events are queued like the platform's and applied in
// the next frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GamePrefs.h"
#include "game/common/RegisterCommon.h"
#include "game/input/RegisterGameInput.h"
#include "game/player/RegisterPlayer.h"
#include "game/ui/RegisterGameUi.h"

namespace touch_testing {

class TouchHarness : public ::testing::Test {
 protected:
  TouchHarness() {
    engine::RegisterUiTypes(registry);
    RegisterCommonTypes(registry);
    RegisterGameUiTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterGameInputTypes(registry);
    world.CreateScene("Arena", 1);
    EXPECT_TRUE(input.input().LoadActionMap(std::string(SF_SHIPPED_CONTENT_DIR) + "/input/actions.json").empty());
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (const char* key : {"Controls", "Gyro", "AutoFire", "Sensitivity", "Acceleration", "FireX", "FireY", "LookX"})
      GamePrefs().DeleteKey(key);
  }

  // A UI element under the canvas covering pixels [min, max) (the canvas is 1 unit a pixel).
  engine::GameObject& Element(const char* name, engine::Vec2 min, engine::Vec2 max, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.CreateObject(name, parent ? parent : canvas);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rect.SetPivot(engine::Vec2(0.0f));
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(max - min);
    return o;
  }

  void Queue(engine::InputEvent::Kind kind, std::int64_t finger, float x, float y) {
    input.QueueEvent(engine::InputEvent::TouchEvent(kind, finger, x, y));
  }
  void Frame() { world.Tick(1.0 / 60.0); }
  engine::CustomController& Touch() { return *input.input().FindCustomController("Touch"); }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
  engine::InputService input{world, nullptr};
  engine::GameObject* canvas = nullptr;
};

}  // namespace touch_testing
