// The input service inside the world's frame: platform events, then the step and frame updates,
// each seen by the components of that loop.
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "InputHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Reads "Jump" in every physics step and frame update, and feeds the "Pad" controller from the
// input-source update like an on-screen control would.
class InputProbe : public Component {
 public:
  std::string fixedEdges, frameEdges;
  std::vector<float> fixedAxis;
  int touchesSeen = 0;
  float padValue = 0.0f;

  void OnStart() override {
    InputService* service = InputService::Current();
    // The pad is looked up on each call instead of being kept, and used without a null check, so
    // the loaded map must declare "Pad". The lambda holds this, so it must not fire once the probe
    // is gone.
    connection_ = service->input().OnInputSourceUpdate().Connect(
        [service, this](InputLoop) { service->input().FindCustomController("Pad")->SetAxis(0, padValue); });
  }
  void OnFixedStep() override {
    InputPlayer* p = InputService::Current()->Player(0);
    fixedEdges += EdgeChar(p->Reads("Jump"));
    fixedAxis.push_back(p->AxisRaw("Move"));
  }
  void OnUpdate() override {
    frameEdges += EdgeChar(InputService::Current()->Player(0)->Reads("Jump"));
    // Adds up the list's size over the frames, so a touch lasting two frames would count twice.
    touchesSeen += static_cast<int>(InputService::Current()->input().Devices().Touches().Touches().size());
  }

 private:
  Connection connection_;
};

class InputServiceTest : public ::testing::Test {
 protected:
  // The map is set before the probe exists, so "Pad" can be found as soon as the probe's callback
  // first runs.
  InputServiceTest() {
    registry.Component<InputProbe>("InputProbe");
    world.CreateScene("Level", 1);
    service.input().SetActionMap(MapFrom(R"({
      "customControllers": [{"tag": "Pad", "elements": [{"id": 0, "kind": "axis"}]}],
      "actions": [{"name": "Jump", "bindings": [{"key": "Space"}]},
                  {"name": "Move", "bindings": [{"custom": "Pad", "element": 0}]}]})"));
    probe = &world.CreateObject("Player").AddComponent<InputProbe>();
  }
  TypeRegistry registry;
  World world{registry};
  // Declared after the world it refers to, so it is built later and destroyed first. The null
  // argument means no SDL: events come only from QueueEvent.
  InputService service{world, nullptr};
  InputProbe* probe = nullptr;
};

// With steps of 0.02 s, the time left over is 0.0167 after the first tick, 0.0133 after one step,
// 0.0133 again after two, 0.0183 after the tick without a step, and then 0.0383 gives the last
// step. The frame loop sees the release one tick before the fixed loop does.
TEST_F(InputServiceTest, aPressIsSeenByOneStepAndOneFrameWhateverTheStepsPerFrame) {
  world.Tick(1.0 / 60.0);  // starts the probe; no step yet
  service.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_SPACE, true));
  world.Tick(1.0 / 60.0);  // 0.033 s accumulated: one step
  world.Tick(0.04);        // two steps
  service.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_SPACE, false));
  world.Tick(0.005);  // no step: the release waits for the next step
  world.Tick(0.02);   // one step
  EXPECT_EQ(probe->fixedEdges, "phhr");
  EXPECT_EQ(probe->frameEdges, "-phr-");
}

// The first tick is shorter than a step, so the fixed log begins with 0.5. The 0.04 s tick runs
// two steps, and both read -1.
TEST_F(InputServiceTest, aCustomControllerWrittenInTheSourceUpdateIsSeenByThatStep) {
  world.Tick(1.0 / 60.0);
  probe->padValue = 0.5f;
  world.Tick(0.02);
  probe->padValue = -1.0f;
  world.Tick(0.04);
  EXPECT_EQ(probe->fixedAxis, (std::vector<float>{0.5f, -1.0f, -1.0f}));
  EXPECT_EQ(service.Player(0)->LastActiveController().type, ControllerType::Custom);
}

TEST_F(InputServiceTest, theTouchListIsReadyForTheFrameUpdates) {
  world.Tick(1.0 / 60.0);
  service.QueueEvent(InputEvent::TouchEvent(InputEvent::Kind::TouchDown, 5, 100, 200));
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(probe->touchesSeen, 1);
  EXPECT_EQ(service.input().Devices().Touches().Touches()[0].phase, TouchPhase::Began);
}

// A time scale of 0 stops the fixed steps but not the frame updates, so the press and the release
// reach the frame loop alone.
TEST_F(InputServiceTest, frameReadsKeepWorkingWhileTheGameIsPaused) {
  world.Tick(1.0 / 60.0);
  world.time().timeScale = 0.0f;
  service.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_SPACE, true));
  world.Tick(1.0 / 60.0);
  service.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_SPACE, false));
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(probe->fixedEdges, "");
  EXPECT_EQ(probe->frameEdges, "-pr");
}

TEST_F(InputServiceTest, aQuitFromThePlatformReachesTheWorld) {
  SetConsoleLogging(false);
  TypeRegistry r;
  World w(r);
  InputService withSdl(w, SdlInput::Open());
  ASSERT_NE(withSdl.sdl(), nullptr);
  // The newest service becomes the current one, even though the fixture's own is still alive.
  EXPECT_EQ(InputService::Current(), &withSdl);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Pushed after the service has opened SDL, so that the next tick finds it in the event queue.
  SDL_PushEvent(&quit);
  w.Tick(1.0 / 60.0);
  EXPECT_TRUE(w.quitRequested());
  SetConsoleLogging(true);
}

// A request is recorded even when it returns false. Strengths are clamped to 0..1 and a negative
// duration becomes 0.
TEST_F(InputServiceTest, rumbleRequestsAreRecordedClampedAndPlayedOnlyWithAPad) {
  EXPECT_FALSE(service.Rumble(0.25f, 0.5f, 120));  // headless: nothing can play it
  EXPECT_FALSE(service.Rumble(-1.0f, 2.0f, -5));
  ASSERT_EQ(service.RumbleRequests().size(), 2u);
  EXPECT_EQ(service.RumbleRequests()[0], (RumbleRequest{0.25f, 0.5f, 120}));
  EXPECT_EQ(service.RumbleRequests()[1], (RumbleRequest{0.0f, 1.0f, 0}));

  // The duration carries the index, so the last entry must be limit + 2. The list stays at the
  // limit by dropping older requests, not new ones.
  for (size_t i = 0; i < InputService::kRumbleRecordLimit + 3; ++i) service.Rumble(0.1f, 0.1f, static_cast<int>(i));
  ASSERT_EQ(service.RumbleRequests().size(), InputService::kRumbleRecordLimit);
  EXPECT_EQ(service.RumbleRequests().back().durationMs, static_cast<int>(InputService::kRumbleRecordLimit + 2));
  service.ClearRumbleRequests();
  EXPECT_TRUE(service.RumbleRequests().empty());

  // SDL open but no controller in slot 0: recorded, not played.
  SetConsoleLogging(false);
  TypeRegistry r;
  World w(r);
  InputService withSdl(w, SdlInput::Open());
  ASSERT_NE(withSdl.sdl(), nullptr);
  EXPECT_FALSE(withSdl.Rumble(1.0f, 1.0f, 100));
  EXPECT_EQ(withSdl.RumbleRequests().size(), 1u);
  SetConsoleLogging(true);
}

}  // namespace
}  // namespace engine::test
