// Recording a run's input and feeding it back: the replayed run reads exactly what the
// recorded one did; broken recordings are refused with the line at fault.
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputService.h"
#include "InputHarness.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

namespace engine::test {
namespace {

// SF_CONTENT_DIR picks the content directory; otherwise it is "content" under the working
// directory.
std::string ContentPath(const std::string& relative) {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return std::string(dir ? dir : "content") + "/" + relative;
}

// Writes down everything the game's actions and the touch list say, every step and frame.
class ReadLog : public Component {
 public:
  // Two runs are compared through this text. Step and frame entries are marked s and f, and the
  // frame update closes the line.
  std::string log;
  void OnFixedStep() override { Note('s'); }
  void OnUpdate() override {
    Note('f');
    // fmt prints a float with the shortest digits that read back to the same value, so equal text
    // means equal numbers.
    for (const Touch& t : InputService::Current()->input().Devices().Touches().Touches()) {
      log += fmt::format("t{}:{}:{},{}:{},{}:{} ", t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y,
                         t.deltaPosition.x, t.deltaPosition.y, t.deltaTime);
    }
    log += '\n';
  }

 private:
  // The reads name no loop and so answer for the one being updated. They cover raw and processed
  // axes, held, edges and press lengths.
  void Note(char loop) {
    InputPlayer* p = InputService::Current()->Player(0);
    log += fmt::format("{} {} {} {} {}{}{}{}{} ", loop, p->AxisRaw("MoveX"), p->AxisRaw("MoveY"), p->Axis("CamX"),
                       p->Held("Fire"), p->Pressed("Reload"), p->ShortPressReleased("Switch"),
                       p->LongPressBegan("Switch"), p->Released("Pause"));
    log += fmt::format("{} ", static_cast<int>(p->LastActiveController().type));
  }
};

// One run of 150 frames; with `feed` a fixed script of events is queued on some frames.
std::string PlayArena(const std::function<void(InputService&)>& setUp, bool feed) {
  TypeRegistry registry;
  // The type is registered before the world adds a ReadLog to the player object.
  registry.Component<ReadLog>("ReadLog");
  World world(registry);
  world.CreateScene("Arena", 1);
  InputService service(world, nullptr);
  EXPECT_TRUE(service.input().LoadActionMap(ContentPath("input/actions.json")).empty());
  // Makes the mouse drag of frames 61 to 80 appear in the touch list as well.
  service.input().Devices().SetMouseAsTouch(true);
  // Runs before the first tick, so a recorder or replay covers the run from frame 1.
  setUp(service);
  ReadLog& reads = world.CreateObject("Player").AddComponent<ReadLog>();
  for (int frame = 1; frame <= 150; ++frame) {
    // Events are queued ahead of the tick of the same frame. The script mixes devices and awkward
    // cases: a stick ramp from -0.13 to about -0.51, Q held for 3 frames and later for 40, a drag
    // with fractional positions, a cancelled touch, and Escape pressed and released within one
    // frame. The last event is at frame 120, which LastFrame must report.
    if (feed) {
      auto q = [&](InputEvent e) { service.QueueEvent(e); };
      if (frame == 3) q(InputEvent::KeyEvent(SDL_SCANCODE_D, true));
      if (frame == 20) q(InputEvent::KeyEvent(SDL_SCANCODE_D, false));
      if (frame == 5) q(InputEvent::GamepadConnectedEvent(0, true));
      if (frame >= 10 && frame < 40) q(InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, -0.013f * frame));
      if (frame == 41) q(InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
      if (frame == 30) q(InputEvent::KeyEvent(SDL_SCANCODE_Q, true));
      if (frame == 33) q(InputEvent::KeyEvent(SDL_SCANCODE_Q, false));
      if (frame == 50) q(InputEvent::KeyEvent(SDL_SCANCODE_Q, true));
      if (frame == 90) q(InputEvent::KeyEvent(SDL_SCANCODE_Q, false));
      if (frame == 60) q(InputEvent::MouseMotionEvent(300.5f, 200.25f, 0.1f, -0.3f));
      if (frame == 61) q(InputEvent::MouseButtonEvent(0, true));
      if (frame > 61 && frame < 80) q(InputEvent::MouseMotionEvent(300.5f + 3.3f * frame, 200.25f, 3.3f, 0.0f));
      if (frame == 80) q(InputEvent::MouseButtonEvent(0, false));
      if (frame == 100) q(InputEvent::TouchEvent(InputEvent::Kind::TouchDown, 77, 12.5f, 40.0f));
      if (frame == 104) q(InputEvent::TouchEvent(InputEvent::Kind::TouchCancel, 77, 13.0f, 41.0f));
      if (frame == 110) {
        q(InputEvent::KeyEvent(SDL_SCANCODE_ESCAPE, true));
        q(InputEvent::KeyEvent(SDL_SCANCODE_ESCAPE, false));
      }
      if (frame == 120) q(InputEvent::KeyEvent(SDL_SCANCODE_R, true));
    }
    world.Tick(1.0 / 60.0);
  }
  service.StopRecording();
  return reads.log;
}

// The process id in the file name keeps test processes running side by side from sharing a
// recording.
TEST(InputRecording, aReplayedRunReadsExactlyWhatTheRecordedRunRead) {
  const std::string path = (std::filesystem::temp_directory_path() / ("sf_input_replay_" + std::to_string(getpid()) + ".txt")).string();
  const std::string recorded = PlayArena([&](InputService& s) { s.StartRecording(InputRecorder::Create(path)); }, true);
  InputReplay::Load load = InputReplay::Read(path);
  ASSERT_TRUE(load.replay) << load.error;
  EXPECT_EQ(load.replay->LastFrame(), 120);
  // No script is fed here, so the input can come only from the replay, which is moved into the
  // service. LastFrame therefore has to be read earlier.
  const std::string replayed = PlayArena([&](InputService& s) { s.StartReplay(std::move(load.replay)); }, false);
  EXPECT_EQ(replayed, recorded);
  const std::string nothing = PlayArena([](InputService&) {}, false);
  EXPECT_NE(nothing, recorded);  // the log does see the input
  std::filesystem::remove(path);
}

// The values are hard to carry through text: 0.1 has no exact binary form, one is near the float
// limit, and the last is negative zero.
TEST(InputRecording, valuesReadBackBitForBit) {
  const InputEvent e{InputEvent::Kind::MouseMotion, -5, 7, 0.1f, 1e-7f, -3.4028235e38f, 0.33333334f, -0.0f};
  const std::string path = (std::filesystem::temp_directory_path() / ("sf_input_bits_" + std::to_string(getpid()) + ".txt")).string();
  {
    // The recorder goes out of scope at the end of this block, before Read opens the file.
    auto recorder = InputRecorder::Create(path);
    recorder->BeginFrame(4);
    recorder->Record(e);
    recorder->Record(InputEvent::KeyEvent(SDL_SCANCODE_A, true));
  }
  InputReplay::Load load = InputReplay::Read(path);
  ASSERT_TRUE(load.replay) << load.error;
  ASSERT_EQ(load.replay->EventsFor(4).size(), 2u);
  EXPECT_TRUE(load.replay->EventsFor(3).empty());
  const InputEvent& back = load.replay->EventsFor(4)[0];
  EXPECT_EQ(back.kind, e.kind);
  EXPECT_EQ(back.device, e.device);
  EXPECT_EQ(back.element, e.element);
  // Compares bytes because == treats 0.0 and -0.0 as equal and would miss a lost sign.
  for (auto [a, b] : {std::pair{back.value, e.value}, {back.x, e.x}, {back.y, e.y}, {back.dx, e.dx}, {back.dy, e.dy}}) {
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " vs " << b;
  }
  std::filesystem::remove(path);
}

struct BadRecording {
  std::string text;
  std::string error;  // expected "file:line: reason" substring
};

class RecordingErrors : public ::testing::TestWithParam<BadRecording> {};

// Parse works on text in memory; "run.input" only appears in the messages.
TEST_P(RecordingErrors, areRefusedWithTheLineAtFault) {
  InputReplay::Load load = InputReplay::Parse(GetParam().text, "run.input");
  EXPECT_EQ(load.replay, nullptr);
  EXPECT_NE(load.error.find(GetParam().error), std::string::npos) << load.error;
}

void PrintTo(const BadRecording& c, std::ostream* os) { *os << c.error; }

const std::string kHead = "squadfall-input 1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingErrors,
    ::testing::Values(
        BadRecording{"", "run.input:1: not an input recording"},
        BadRecording{"hello\n", "run.input:1: not an input recording"},
        BadRecording{kHead + "F 2\nE 0 0 4 1 0 0 0 0\n", "run.input:3: the recording is truncated"},
        BadRecording{kHead + "F 2\nE 0 0 4 1 0 0 0\nend 1 1\n", "run.input:3: expected \"E <kind>"},
        BadRecording{kHead + "F 2\nE 0 0 4 x 0 0 0 0\nend 1 1\n", "run.input:3: expected \"E <kind>"},
        BadRecording{kHead + "F 2\nE 42 0 4 1 0 0 0 0\nend 1 1\n", "run.input:3: unknown event kind 42"},
        BadRecording{kHead + "E 0 0 4 1 0 0 0 0\nend 1 1\n", "run.input:2: an event before any frame line"},
        BadRecording{kHead + "F 5\nF 5\nend 2 0\n", "run.input:3: frames must increase"},
        BadRecording{kHead + "F 0\nend 1 0\n", "run.input:2: expected \"F <frame>\""},
        BadRecording{kHead + "F 2\nE 0 0 4 1 0 0 0 0\nend 1 2\n", "run.input:4: the end line counts 1 frames and 2 events"},
        BadRecording{kHead + "end 0 0\nF 1\n", "run.input:3: text after the end line"},
        BadRecording{kHead + "G 1\nend 0 0\n", "run.input:2: unknown line \"G\""}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

// The file was never opened, so this message carries no line number.
TEST(InputRecording, aMissingFileIsRefused) {
  EXPECT_EQ(InputReplay::Read("/nonexistent/run.input").error, "/nonexistent/run.input: cannot open the input recording");
}

}  // namespace
}  // namespace engine::test
