// The safe area keeps its element off the screen's edges and, on wide phone screens, off the
// long sides, following the screen size.
#include "UiFixture.h"
#include "engine/ui/SafeArea.h"

namespace engine::testing {
namespace {

using SafeAreaTest = UiTest;

TEST_F(SafeAreaTest, KeepsOffTheEdgesAndOffAWidePhonesSides) {
  struct Case {
    Vec2 screen;
    UiRect safe;
  };
  const Case cases[] = {
      {Vec2(1280.0f, 720.0f), UiRect{Vec2(14.4f, 14.4f), Vec2(1265.6f, 705.6f)}},
      {Vec2(1024.0f, 768.0f), UiRect{Vec2(15.36f, 15.36f), Vec2(1008.64f, 752.64f)}},
      {Vec2(2340.0f, 1080.0f), UiRect{Vec2(138.6f, 21.6f), Vec2(2201.4f, 1058.4f)}},
  };
  Canvas& canvas = MakeCanvas("Safe");
  RectTransform& rect = MakeRect("Panel", canvas.gameObject(), Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  rect.gameObject().AddComponent<SafeArea>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    ui.SetScreenSize(c.screen);
    Frames();
    const UiRect shown = rect.screenRect();
    ExpectNear(shown.min, c.safe.min, 0.05f);
    ExpectNear(shown.max, c.safe.max, 0.05f);
  }
}

}  // namespace
}  // namespace engine::testing
