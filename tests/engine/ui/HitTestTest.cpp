// Pointer hit testing: canvases by sorting order, switched-off hit testers, drawing order
// inside a canvas, targets that opt out, masks; clicks and touches reaching buttons through it.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"

namespace engine::testing {
namespace {

// Asks which graphic a screen point picks, first directly through the UI system and then by
// sending clicks and touches to buttons. Images are placed by their offset from the canvas centre
// at (400, 300), so a 100 unit image at offset zero spans 350 to 450 across and 250 to 350 up.
// Sorting orders, hit testers and targets are changed and queried again without running a frame,
// while hand-built input is followed by a frame before its effect is read. A miss reads as "none",
// so hits and misses compare alike.
const char* HitName(const UiSystem& ui, Vec2 p) {
  std::optional<UiHit> hit = ui.HitTest(p);
  return hit ? hit->graphic->gameObject().name().c_str() : "none";
}

TEST_F(UiTest, TheHighestSortingOrderIsHitFirstAndEqualOrdersGoByCreation) {
  Canvas& top = MakeCanvas("top", 99);
  Canvas& bottom = MakeCanvas("bottom", 0);
  Canvas& alsoBottom = MakeCanvas("alsoBottom", 0);
  MakeImage("pause", top.gameObject(), Vec2(0.0f), Vec2(100.0f));
  MakeImage("hud", bottom.gameObject(), Vec2(0.0f), Vec2(300.0f));
  MakeImage("hudLater", alsoBottom.gameObject(), Vec2(100.0f, 0.0f), Vec2(100.0f));
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "pause");     // inside all three, order 99 wins
  EXPECT_STREQ(HitName(ui, Vec2(520.0f, 300.0f)), "hudLater");  // equal orders: the later canvas is on top
  EXPECT_STREQ(HitName(ui, Vec2(300.0f, 300.0f)), "hud");
  EXPECT_STREQ(HitName(ui, Vec2(10.0f, 10.0f)), "none");
  EXPECT_EQ(ui.HitTest(Vec2(400.0f, 300.0f))->canvas, &top);

  // Below both order 0 canvases now, so the same point falls to "hud"; "hudLater" starts at x =
  // 450 and does not cover it.
  top.SetSortingOrder(-1);
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "hud");
}

TEST_F(UiTest, ASwitchedOffOrMissingHitTesterLetsPointersThrough) {
  Canvas& pause = MakeCanvas("pause", 99);
  Canvas& noTester = MakeCanvas("overlay", 50, /*hitTester=*/false);
  Canvas& hud = MakeCanvas("hud", 0);
  MakeImage("menu", pause.gameObject(), Vec2(0.0f), Vec2(100.0f));
  MakeImage("blood", noTester.gameObject(), Vec2(0.0f), Vec2(800.0f, 600.0f));
  MakeImage("radar", hud.gameObject(), Vec2(0.0f), Vec2(200.0f));
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "menu");
  pause.GetComponent<PointerHitTester>()->SetEnabled(false);
  // Two layers let the pointer through here: "menu", whose tester is now off, and the full-screen
  // "blood", whose canvas was made without one.
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "radar");
  hud.gameObject().SetActive(false);  // the whole canvas goes
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "none");
}

TEST_F(UiTest, InsideACanvasLaterSiblingsAndChildrenAreOnTopAndOptedOutTargetsAreSkipped) {
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& panel = MakeImage("panel", canvas.gameObject(), Vec2(0.0f), Vec2(400.0f));
  UiImage& child = MakeImage("child", panel.gameObject(), Vec2(0.0f), Vec2(100.0f));
  UiImage& sibling = MakeImage("sibling", canvas.gameObject(), Vec2(100.0f, 0.0f), Vec2(100.0f));
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "child");
  EXPECT_STREQ(HitName(ui, Vec2(500.0f, 300.0f)), "sibling");
  EXPECT_STREQ(HitName(ui, Vec2(300.0f, 200.0f)), "panel");

  // (500, 300) lies in "sibling" (x 450 to 550) and in "panel", but not in "child", so opting out
  // must uncover the panel.
  sibling.SetRaycastTarget(false);
  EXPECT_STREQ(HitName(ui, Vec2(500.0f, 300.0f)), "panel");
  child.SetEnabled(false);
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "panel");
  // Enabled again first, so that only transparency could cause a miss below.
  child.SetEnabled(true);
  child.SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
  child.FadeAlpha(0.0f, 0.0f, true);
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "child");  // invisible is still a target
  // Takes the child down with its parent. The sibling is still active but has opted out and does
  // not reach x = 400.
  panel.gameObject().SetActive(false);
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 300.0f)), "none");
}

TEST_F(UiTest, AMaskClipsTheHitsOfWhatLiesOutsideIt) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& viewport = MakeBox("viewport", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  viewport.gameObject().AddComponent<RectMask>();
  MakeImage("row", viewport.gameObject(), Vec2(0.0f, 80.0f), Vec2(100.0f, 100.0f));  // half outside
  // The row spans y 330 to 430 and the mask 250 to 350, so 340 lies in both while 380 is inside
  // the row alone.
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 340.0f)), "row");
  EXPECT_STREQ(HitName(ui, Vec2(400.0f, 380.0f)), "none");
}

TEST_F(UiTest, ClicksAndTouchesReachTheTopmostButtonOnly) {
  MakeRouter();
  Canvas& pause = MakeCanvas("pause", 99);
  Canvas& hud = MakeCanvas("hud", 0);
  UiImage& resumeImage = MakeImage("resume", pause.gameObject(), Vec2(0.0f), Vec2(100.0f));
  UiImage& fireImage = MakeImage("fire", hud.gameObject(), Vec2(0.0f), Vec2(300.0f));
  Button& resume = resumeImage.gameObject().AddComponent<Button>();
  Button& fire = fireImage.gameObject().AddComponent<Button>();
  // Declared before the connections whose callbacks capture them by reference, so they are
  // destroyed after them.
  int resumes = 0, fires = 0;
  engine::Connection listening = resume.onClick().Connect([&] { ++resumes; });
  engine::Connection listening2 = fire.onClick().Connect([&] { ++fires; });

  Click(Vec2(400.0f, 300.0f));
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(fires, 0);
  pause.GetComponent<PointerHitTester>()->SetEnabled(false);
  Click(Vec2(400.0f, 300.0f));
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(fires, 1);

  // A touch: down in one frame, up in a later one.
  UiInput down;
  // The touch is inside both images, but the hit tester of "pause" is still off, so it belongs to
  // "fire". Beginning it must not count as a click yet.
  down.AddTouch(UiTouch{3, Vec2(420.0f, 310.0f), UiTouchPhase::Began});
  ui.SetInput(down);
  Frames();
  EXPECT_EQ(fires, 1);
  UiInput up;
  // The same touch number, 3, ends one pixel away: a small drift inside the button still completes
  // the click.
  up.AddTouch(UiTouch{3, Vec2(421.0f, 311.0f), UiTouchPhase::Ended});
  ui.SetInput(up);
  Frames();
  EXPECT_EQ(fires, 2);
}

TEST_F(UiTest, APressReleasedAwayFromItsButtonIsNoClick) {
  MakeRouter();
  Canvas& canvas = MakeCanvas("canvas");
  Button& button =
      MakeImage("button", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f)).gameObject().AddComponent<Button>();
  int clicks = 0;
  engine::Connection listening3 = button.onClick().Connect([&] { ++clicks; });
  UiInput press;
  press.pointerPresent = true;
  press.pointerPosition = Vec2(400.0f, 300.0f);
  press.pointerPressed = true;
  ui.SetInput(press);
  Frames();
  EXPECT_EQ(button.state(), SelectionState::Pressed);
  UiInput release;
  release.pointerPresent = true;
  // Well outside the button, which ends at x = 450. The press must be let go without counting as a
  // click.
  release.pointerPosition = Vec2(700.0f, 300.0f);
  release.pointerReleased = true;
  ui.SetInput(release);
  Frames();
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(button.state(), SelectionState::Pressed);
}

TEST_F(UiTest, WithoutACurrentEventRouterNothingReactsToInput) {
  Canvas& canvas = MakeCanvas("canvas");
  Button& button =
      MakeImage("button", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f)).gameObject().AddComponent<Button>();
  int clicks = 0;
  engine::Connection listening4 = button.onClick().Connect([&] { ++clicks; });
  Click(Vec2(400.0f, 300.0f));
  EXPECT_EQ(clicks, 0);
  // The button already exists when the router arrives. A count of exactly one afterwards also
  // shows that the earlier click was dropped, not kept for later.
  MakeRouter();
  Click(Vec2(400.0f, 300.0f));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
