/*
 * Tests small menu components one at a time in a world with a canvas, an event router and an input
 * service. Components are added in code, their fields are set directly, and frames are ticked so
 * that they start and react. Where the device or the timing matters, input events are queued first
 * and take effect on later ticks. Results are read from transforms, the router's selection, the
 * scroll position or weak handles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/CameraSetPos.h"
#include "game/ui/CenterScrollOnSelect.h"
#include "game/ui/CopyTransforms.h"
#include "game/ui/DestroyOnExitView.h"
#include "game/ui/DetatchAndReset.h"
#include "game/ui/GetTargetGraphic.h"
#include "game/ui/RegisterGameUi.h"
#include "game/ui/SelectButtonOnEnable.h"
#include "game/ui/Tips.h"

namespace {

class MenuBehavioursTest : public ::testing::Test {
 protected:
  MenuBehavioursTest() {
    engine::RegisterUiTypes(registry);
    RegisterGameUiTypes(registry);
    world.CreateScene("Menu", 24);
    canvas = &world.CreateObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    router = &world.CreateObject("EventSystem").AddComponent<engine::EventRouter>();
  }
  // Layout components need a RectTransform, so it is added before the caller attaches anything
  // else.
  engine::GameObject& UiObject(const char* name, engine::GameObject& parent) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>();
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }

  // The order is needed: the world refers to the registry, and the UI system and input service
  // refer to the world, so they are created after it and destroyed before it.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
  engine::InputService input{world, nullptr};
  engine::GameObject* canvas = nullptr;
  engine::EventRouter* router = nullptr;
};

TEST_F(MenuBehavioursTest, TheCameraGlidesToAViewInThirtyFramesAndIgnoresButtonsMeanwhile) {
  engine::GameObject& cam = world.CreateObject("camera");
  auto& views = world.CreateObject("views").AddComponent<CameraSetPos>();
  views.ObjectToMove = &cam.transform();
  views.Head_Position = {0, 2, 1};
  views.Feet_Position = {0, 0, 1};
  engine::Button& head = UiObject("head", *canvas).AddComponent<engine::Button>();
  engine::Button& feet = UiObject("feet", *canvas).AddComponent<engine::Button>();
  engine::Button& defaultView = UiObject("default", *canvas).AddComponent<engine::Button>();
  // The position in this list selects the view: the default first, then head, then feet. The
  // remaining places reuse the feet button just to fill the list.
  views.button_cameraViews = {&defaultView, &head, &feet, &feet, &feet};
  Frames(1);
  head.Press();
  int frames = 0;
  bool pressedFeet = false;
  // The limit of 100 frames makes a glide that never ends fail the count below instead of hanging
  // the test.
  while (views.IsMoving && frames < 100) {
    if (!pressedFeet) {
      // Pressed once, before the first frame of the glide. Had it been accepted, the camera would
      // not finish at the head position.
      feet.Press();  // ignored while moving
      pressedFeet = true;
    }
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(cam.transform().position(), engine::Vec3(0, 2, 1));
}

// The fifth entry has index 4, and 1 - 4 / 10 = 0.6, where 1 is the top of the list. The index is
// divided by the number of entries, not by the nine gaps between them, which would give about
// 0.56.
TEST_F(MenuBehavioursTest, AGamepadSelectionOfTheFifthOfTenEntriesScrollsToPointSix) {
  engine::GameObject& view = UiObject("list", *canvas);
  auto& scroll = view.AddComponent<engine::ScrollView>();
  engine::GameObject& content = UiObject("content", view);
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  // Makes the content tall, so that there is a distance to scroll.
  content.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 2000});
  std::vector<engine::Button*> entries;
  for (int i = 0; i < 10; ++i) {
    engine::GameObject& entry = UiObject("entry", content);
    entries.push_back(&entry.AddComponent<engine::Button>());
    entry.AddComponent<CenterScrollOnSelect>().scroll = &scroll;
  }
  // The component scrolls only for a gamepad selection, so a connection and a button press are
  // queued first. The frames after them let the input service take them in.
  input.QueueEvent(engine::InputEvent::GamepadConnectedEvent(0, true));
  input.QueueEvent(engine::InputEvent::GamepadButtonEvent(0, 0, true));
  Frames(2);
  router->SetSelected(entries[4]);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.6f, 1e-4f);
}

TEST_F(MenuBehavioursTest, ASelectionFromTheMouseDoesNotScroll) {
  engine::GameObject& view = UiObject("list", *canvas);
  auto& scroll = view.AddComponent<engine::ScrollView>();
  engine::GameObject& content = UiObject("content", view);
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  content.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 2000});
  engine::GameObject& entry = UiObject("entry", content);
  engine::Button& button = entry.AddComponent<engine::Button>();
  UiObject("other", content);
  entry.AddComponent<CenterScrollOnSelect>().scroll = &scroll;
  // A mouse press makes the mouse the device last used. The position is read after it, so the
  // comparison covers the selection alone.
  input.QueueEvent(engine::InputEvent::MouseButtonEvent(1, true));
  Frames(2);
  const float before = scroll.verticalNormalizedPosition();
  router->SetSelected(&button);
  EXPECT_EQ(scroll.verticalNormalizedPosition(), before);
}

TEST_F(MenuBehavioursTest, SelectButtonOnEnableSkipsOnlyTheFirstEnableWhenAsked) {
  engine::GameObject& panel = UiObject("panel", *canvas);
  engine::Button& button = UiObject("ok", panel).AddComponent<engine::Button>();
  // Adding the component to an inactive panel delays its first enable until skipStart and the
  // button are set. The first activation is then the one to skip, and the second must select.
  panel.SetActive(false);
  auto& aid = panel.AddComponent<SelectButtonOnEnable>();
  aid.selectableButton = &button;
  aid.skipStart = true;
  panel.SetActive(true);
  EXPECT_EQ(router->selected(), nullptr);
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(router->selected(), &button);
}

TEST_F(MenuBehavioursTest, GetTargetGraphicTakesTheFirstImageOfTheObjectOrItsChildren) {
  engine::GameObject& b = UiObject("button", *canvas);
  engine::Button& button = b.AddComponent<engine::Button>();
  // The button's own object has no image, so the search has to go on to the child. The icon is in
  // place before the component starts.
  engine::UiImage& icon = UiObject("icon", b).AddComponent<engine::UiImage>();
  b.AddComponent<GetTargetGraphic>();
  Frames(1);
  EXPECT_EQ(button.targetGraphic(), &icon);
}

TEST_F(MenuBehavioursTest, ATipIsOneOfTheGamesTips) {
  engine::Text& text = UiObject("tip", *canvas).AddComponent<engine::Text>();
  auto& tips = text.gameObject().AddComponent<Tips>();
  tips.tipText = &text;
  EXPECT_EQ(tips.gameTips.size(), 42u);
  Frames(1);
  // Finding the prefix at position 0 is a "starts with" check. It is five characters long, so
  // substr(5) leaves the bare tip to look up in the list.
  ASSERT_EQ(text.text().rfind("Tip: ", 0), 0u);
  EXPECT_NE(std::find(tips.gameTips.begin(), tips.gameTips.end(), text.text().substr(5)), tips.gameTips.end());
}

TEST_F(MenuBehavioursTest, CopyTransformsCopiesOncePerRequest) {
  engine::GameObject& from = world.CreateObject("from");
  engine::GameObject& to = world.CreateObject("to");
  from.transform().SetPosition({1, 2, 3});
  auto& copy = world.CreateObject("copier").AddComponent<CopyTransforms>();
  copy.startTransforms = {&from.transform()};
  copy.targetTransforms = {&to.transform()};
  // The flag is a request for one copy. The source moves before the second frame, so a component
  // that kept copying would put the target at 5, 5, 5.
  copy.place = true;
  Frames(1);
  EXPECT_EQ(to.transform().position(), engine::Vec3(1, 2, 3));
  from.transform().SetPosition({5, 5, 5});
  Frames(1);
  EXPECT_EQ(to.transform().position(), engine::Vec3(1, 2, 3));
}

TEST_F(MenuBehavioursTest, DetatchAndResetLeavesTheParentAndResetsThePoseAtCreation) {
  // A template is kept outside the world, so the component acts on the spawned copies and not on
  // this object.
  auto templ = world.CreateDetachedObject("marker");
  auto& reset = templ->AddComponent<DetatchAndReset>();
  reset.detatch = true;
  templ->transform().SetLocalPosition({1, 0, 0});
  engine::GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({4, 0, 0});
  engine::GameObject* kept = world.Spawn(*templ, std::nullopt, &parent);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->parent(), nullptr);
  // The local offset of 1 under a parent at 4 gives 5 in the world, and leaving the parent must
  // not move the object.
  EXPECT_EQ(kept->transform().position(), engine::Vec3(5, 0, 0));  // world placement kept
  // Changes the template after the first copy was made, so only the second copy is reset to the
  // origin.
  reset.resetTransform = true;
  engine::GameObject* zeroed = world.Spawn(*templ, std::nullopt, &parent);
  EXPECT_EQ(zeroed->parent(), nullptr);
  EXPECT_EQ(zeroed->transform().position(), engine::Vec3(0.0f));
}

// The view callback is called by hand, as nothing is drawn here. The first call comes at 1 s,
// below the 2 s minimum. The second comes after 122 frames, about 2.03 s, just past it.
TEST_F(MenuBehavioursTest, LeavingTheViewBeforeTheMinimumTimeDoesNotDestroy) {
  engine::GameObject& o = world.CreateObject("debris");
  auto& d = o.AddComponent<DestroyOnExitView>();
  d.MinimumTime = 2.0f;
  engine::Ref<engine::GameObject> ref(&o);
  Frames(60);
  d.OnBecameInvisible();
  Frames(1);
  EXPECT_TRUE(ref);
  Frames(61);
  d.OnBecameInvisible();
  // The handle is read one frame after the call, which gives the destruction time to take effect.
  Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
