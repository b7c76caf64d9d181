// The HUD's pause: the mapped action "Pause" (Escape) released in a frame pauses the game and
// releases the pointer, shows the pause menu over the hidden panel, and a later release resumes
// and locks the pointer again; one release toggles once however often the GUI pass runs, and two
// within a second toggle once. The pointer lock of a level's start, for comparison.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "game/ui/HudManager.h"
#include "game/ui/LockCursorOnStart.h"

namespace {

class HudPauseTest : public ::testing::Test {
 protected:
  HudPauseTest() {
    world.CreateScene("Arena", 1);
    const auto errors = service.input().LoadActionMap(std::string(SF_SHIPPED_CONTENT_DIR) + "/input/actions.json");
    EXPECT_TRUE(errors.empty());
    engine::GameObject& canvasObject = world.CreateObject("HUD");
    canvasObject.SetActive(false);
    canvasObject.AddComponent<engine::Canvas>();
    hud = &canvasObject.AddComponent<HudManager>();
    menu = &world.CreateObject("Pause Menu", &canvasObject);
    menu->SetActive(false);
    panel = &world.CreateObject("HUD Panel", &canvasObject);
    hud->pauseMenu = menu;
    hud->hudPanel = panel;
    canvasObject.SetActive(true);
    world.CreateObject("Player").AddComponent<LockCursorOnStart>();
    Frame();
  }
  ~HudPauseTest() override { world.time().timeScale = 1.0f; }

  void Frame(bool escapeDown = false, bool escapeUp = false) {
    if (escapeDown) service.QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_ESCAPE, true));
    if (escapeUp) service.QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_ESCAPE, false));
    world.Tick(1.0 / 60.0);
    hud->OnGui();  // the GUI pass runs several times a frame
    hud->OnGui();
  }
  void Tap() {
    Frame(true);
    Frame(false, true);
  }
  bool Paused() const { return world.time().timeScale == 0.0f; }
  engine::Screen& screen() { return service.screen(); }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::InputService service{world, nullptr};
  HudManager* hud = nullptr;
  engine::GameObject* menu = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(HudPauseTest, EscapePausesAndReleasesThePointerAndAgainResumesAndLocksIt) {
  ASSERT_TRUE(screen().PointerLocked()) << "a level's start locks the pointer";
  EXPECT_FALSE(screen().PointerVisible());
  Tap();
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(hud->currentlyPaused);
  EXPECT_FALSE(screen().PointerLocked());
  EXPECT_TRUE(screen().PointerVisible());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(hud->canvas->sortingOrder(), 99);
  for (int i = 0; i < 70; ++i) Frame();  // more than a second of unscaled time
  Tap();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(screen().PointerLocked()) << "locked again, as before the pause";
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(hud->canvas->sortingOrder(), 0);
}

TEST_F(HudPauseTest, TwoReleasesWithinASecondToggleOnce) {
  Tap();
  ASSERT_TRUE(Paused());
  for (int i = 0; i < 20; ++i) Frame();
  Tap();
  EXPECT_TRUE(Paused()) << "the second release came within a second";
}

}  // namespace
