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

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

namespace engine::test {
namespace {

// Without the environment variable the path is relative, so the test then depends on the working
// directory.
std::string ContentPath(const std::string& relative) {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return std::string(dir ? dir : "content") + "/" + relative;
}

// Writes down everything the game's actions and the touch list say, every step and frame.
class ReadLog : public Component {
 public:
  std::string log;
  void OnFixedStep() override { Note('s'); }
  void OnUpdate() override {
    // Starts the frame's entry, which ends with a newline below. Step entries carry no newline, so
    // the log also shows how many steps ran before each frame update.
    Note('f');
    for (const Touch& t : InputService::Current()->input().Devices().Touches().Touches()) {
      log += fmt::format("t{}:{}:{},{}:{},{}:{} ", t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y,
                         t.deltaPosition.x, t.deltaPosition.y, t.deltaTime);
    }
    log += '\n';
  }

 private:
  void Note(char loop) {
    InputPlayer* p = InputService::Current()->Player(0);
    // fmt writes floats in the shortest form that reads back to the same value, so two logs match
    // only if the numbers match exactly, not just to a few digits.
    log += fmt::format("{} {} {} {} {}{}{}{}{} ", loop, p->AxisRaw("MoveX"), p->AxisRaw("MoveY"), p->Axis("CamX"),
                       p->Held("Fire"), p->Pressed("Reload"), p->ShortPressReleased("Switch"),
                       p->LongPressBegan("Switch"), p->Released("Pause"));
    log += fmt::format("{} ", static_cast<int>(p->LastActiveController().type));
  }
};

// One run of 150 frames; with `feed` a fixed script of events is queued on some frames.
std::string PlayArena(const std::function<void(InputService&)>& setUp, bool feed) {
  TypeRegistry registry;
  registry.Component<ReadLog>("ReadLog");
  World world(registry);
  world.CreateScene("Arena", 1);
  InputService service(world, nullptr);
  // An expectation rather than an assertion, because GoogleTest's fatal assertions cannot be used
  // in a function that returns a value.
  EXPECT_TRUE(service.input().LoadActionMap(ContentPath("input/actions.json")).empty());
  service.input().Devices().SetMouseAsTouch(true);
  // Runs before the first tick, so a recording or replay started here covers the run from frame 1
  // on.
  setUp(service);
  ReadLog& reads = world.CreateObject("Player").AddComponent<ReadLog>();
  for (int frame = 1; frame <= 150; ++frame) {
    if (feed) {
      auto q = [&](InputEvent e) { service.QueueEvent(e); };
      if (frame == 3) q(InputEvent::KeyEvent(SDL_SCANCODE_D, true));
      if (frame == 20) q(InputEvent::KeyEvent(SDL_SCANCODE_D, false));
      if (frame == 5) q(InputEvent::GamepadConnectedEvent(0, true));
      // Runs from -0.13 at frame 10 to -0.507 at frame 39; most such products have no exact float,
      // so a recording that rounded its values would change the log.
      if (frame >= 10 && frame < 40) q(InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, -0.013f * frame));
      if (frame == 41) q(InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
      // Q is held twice, for 3 frames (0.05 s) and from frame 50 for 40 frames (0.67 s), to give
      // one brief and one lengthy hold.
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
      // The last scripted event. It is what makes the recording's last frame 120 although the run
      // goes on to 150.
      if (frame == 120) q(InputEvent::KeyEvent(SDL_SCANCODE_R, true));
    }
    world.Tick(1.0 / 60.0);
  }
  // Ends the recording before the caller reads the file back. The runs without a recording make
  // this call as well.
  service.StopRecording();
  return reads.log;
}

// Three runs share the same world set-up and differ only in where input comes from: the script,
// the recording, or nowhere. The logs of the first two must be equal as text. The third must
// differ, otherwise the comparison would also pass if the log were blind to input.
TEST(InputRecording, aReplayedRunReadsExactlyWhatTheRecordedRunRead) {
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sf_input_replay_" + std::to_string(getpid()) + ".txt")).string();
  const std::string recorded = PlayArena([&](InputService& s) { s.StartRecording(InputRecorder::Create(path)); }, true);
  InputReplay::Load load = InputReplay::Read(path);
  ASSERT_TRUE(load.replay) << load.error;
  EXPECT_EQ(load.replay->LastFrame(), 120);
  // The replay is moved into the service, so load.replay is empty afterwards and its last frame
  // has to be checked before this.
  const std::string replayed = PlayArena([&](InputService& s) { s.StartReplay(std::move(load.replay)); }, false);
  EXPECT_EQ(replayed, recorded);
  const std::string nothing = PlayArena([](InputService&) {}, false);
  EXPECT_NE(nothing, recorded);  // the log does see the input
  std::filesystem::remove(path);
}

// The values are ones that a short decimal form would damage: 0.1 and 0.33333334 need enough
// digits, 1e-7 an exponent, -3.4028235e38 is the lowest finite float, and -0.0 must keep its sign.
TEST(InputRecording, valuesReadBackBitForBit) {
  const InputEvent e{InputEvent::Kind::MouseMotion, -5, 7, 0.1f, 1e-7f, -3.4028235e38f, 0.33333334f, -0.0f};
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sf_input_bits_" + std::to_string(getpid()) + ".txt")).string();
  {
    // Lives in its own block so that the recorder is destroyed, and the file finished, before it
    // is read below.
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
  for (auto [a, b] : {std::pair{back.value, e.value}, {back.x, e.x}, {back.y, e.y}, {back.dx, e.dx}, {back.dy, e.dy}}) {
    // Compares bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " vs " << b;
  }
  std::filesystem::remove(path);
}

// Samples are keyed by step and events by frame, and the two do not mix: frame 4 holds an event,
// yet there is no sample for step 4. The flags have their top bit set, so they survive only if
// read back as an unsigned 32-bit number.
TEST(InputRecording, samplesAndTagsReadBackExactly) {
  const InputSample sample{{-0.70710677f, 1e-7f, -123.456f}, 0x80000011u};
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sf_input_samples_" + std::to_string(getpid()) + ".txt")).string();
  {
    auto recorder = InputRecorder::Create(path);
    EXPECT_TRUE(recorder->Tag("world", "all five worlds"));
    EXPECT_TRUE(recorder->Tag("empty", ""));
    // Tags are stored as a line "T <key> <value>". An empty key or one with a space could not be
    // split off again, and a line break in the value would start a new line. An empty value is
    // fine.
    for (const auto& [key, value] : {std::pair{"", "x"}, {"two words", "x"}, {"key", "line\nbreak"}})
      EXPECT_FALSE(recorder->Tag(key, value)) << key;
    recorder->RecordSample(3, sample);
    recorder->BeginFrame(4);
    recorder->Record(InputEvent::KeyEvent(SDL_SCANCODE_A, true));
    // A sample of default values must still be stored: step 5 has to read back as present, unlike
    // step 4.
    recorder->RecordSample(5, {});
    EXPECT_TRUE(recorder->Tag("digest", "0123abcd"));
  }
  InputReplay::Load load = InputReplay::Read(path);
  ASSERT_TRUE(load.replay) << load.error;
  const InputReplay& replay = *load.replay;
  EXPECT_EQ(replay.SampleCount(), 2u);
  ASSERT_NE(replay.SampleFor(3), nullptr);
  EXPECT_EQ(std::memcmp(replay.SampleFor(3)->values.data(), sample.values.data(), sizeof sample.values), 0);
  EXPECT_EQ(replay.SampleFor(3)->flags, sample.flags);
  EXPECT_EQ(*replay.SampleFor(5), InputSample{});
  EXPECT_EQ(replay.SampleFor(4), nullptr);
  EXPECT_EQ(replay.EventsFor(4).size(), 1u);
  EXPECT_EQ(replay.Tag("world"), "all five worlds");
  EXPECT_EQ(replay.Tag("empty"), "");
  EXPECT_EQ(replay.Tag("digest"), "0123abcd");
  EXPECT_EQ(replay.Tag("key"), std::nullopt);
  std::filesystem::remove(path);
}

// 30 frames of 1/60 s are 0.5 s, which at a step of 0.02 s makes 25 steps. Adding 0.5 before the
// cast rounds to the nearest whole number, and the tolerance of 1 allows for a step falling just
// past the last frame.
TEST(InputRecording, theServiceCountsPhysicsSteps) {
  TypeRegistry registry;
  World world(registry);
  world.CreateScene("Arena", 1);
  InputService service(world, nullptr);
  EXPECT_EQ(service.FixedStepCount(), 0);
  for (int frame = 0; frame < 30; ++frame) world.Tick(1.0 / 60.0);
  const std::int64_t expected = static_cast<std::int64_t>(0.5 / world.time().fixedDelta + 0.5);
  EXPECT_NEAR(static_cast<double>(service.FixedStepCount()), static_cast<double>(expected), 1.0);
}

struct BadRecording {
  std::string text;
  std::string error;  // expected "file:line: reason" substring
};

class RecordingErrors : public ::testing::TestWithParam<BadRecording> {};

// Looks for the expected text anywhere in the message, so a case may give only the start of a long
// reason.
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
        BadRecording{kHead + "F 2\nE 0 0 4 1 0 0 0 0\nend 1 2\n",
                     "run.input:4: the end line counts 1 frames and 2 events"},
        BadRecording{kHead + "end 0 0\nF 1\n", "run.input:3: text after the end line"},
        BadRecording{kHead + "G 1\nend 0 0\n", "run.input:2: unknown line \"G\""},
        BadRecording{kHead + "F 2\nE 0 0 4 nan 0 0 0 0\nend 1 1\n", "run.input:3: event values must be finite"},
        BadRecording{kHead + "F 2\nE 2 0 0 0 inf 0 0 0\nend 1 1\n", "run.input:3: event values must be finite"},
        BadRecording{kHead + "F 2\r\nE 2 0 0 0 0 0 0 -infinity\r\nend 1 1\r\n",
                     "run.input:3: event values must be finite"},
        BadRecording{kHead + "S 0 0 0 0 0\nend 0 0 1\n", "run.input:2: expected \"S <step>"},
        BadRecording{kHead + "S 2 0 0 0\nend 0 0 1\n", "run.input:2: expected \"S <step>"},
        BadRecording{kHead + "S 2 0 0 0 -1\nend 0 0 1\n", "run.input:2: expected \"S <step>"},
        BadRecording{kHead + "S 2 0 nan 0 0\nend 0 0 1\n", "run.input:2: sample values must be finite"},
        BadRecording{kHead + "S 2 0 0 0 0\nS 2 0 0 0 0\nend 0 0 2\n", "run.input:3: steps must increase"},
        BadRecording{kHead + "S 2 0 0 0 0\nend 0 0\n", "run.input:3: the end line counts 0 samples, the file holds 1"},
        BadRecording{kHead + "T\nend 0 0\n", "run.input:2: expected \"T <key> <value>\""},
        BadRecording{kHead + "T seed 1\nT seed 2\nend 0 0\n", "run.input:3: the tag \"seed\" appears twice"}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

// There is no line at fault here, so the message carries the path alone, without a line number.
TEST(InputRecording, aMissingFileIsRefused) {
  EXPECT_EQ(InputReplay::Read("/nonexistent/run.input").error,
            "/nonexistent/run.input: the input recording does not exist");
}

TEST(InputRecording, aRecordingWithWindowsLineEndsReadsLikeTheOriginal) {
  const std::string unix = "squadfall-input 1\nF 2\nE 0 0 4 1 0 0 0 0\nF 5\nE 2 0 0 0 10.5 20 1 -1\nend 2 2\n";
  std::string windows;
  for (char c : unix) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sf_input_crlf_" + std::to_string(getpid()) + ".txt")).string();
  // Binary mode keeps the line ends as built on any platform. The temporary stream closes at the
  // end of this statement, so the file is complete before it is read.
  std::ofstream(path, std::ios::binary) << windows;
  InputReplay::Load load = InputReplay::Read(path);
  // Removed before the checks, so a failed assertion leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(load.replay) << load.error;
  InputReplay::Load original = InputReplay::Parse(unix, "run.input");
  ASSERT_TRUE(original.replay) << original.error;
  EXPECT_EQ(load.replay->EventCount(), 2u);
  EXPECT_EQ(load.replay->LastFrame(), 5);
  ASSERT_EQ(load.replay->EventsFor(5).size(), 1u);
  EXPECT_EQ(load.replay->EventsFor(5)[0].x, 10.5f);
  // The last value on its line, directly before the \r, where a line end left in place would spoil
  // the number.
  EXPECT_EQ(load.replay->EventsFor(5)[0].dy, -1.0f);
}

// Something other than a recording of sensible size at the path: refused with one line naming
// it, without waiting on a pipe or reading an endless device or a huge file whole.
struct SpecialRecording {
  // Becomes both the test's name and part of the folder's, so it holds letters only.
  const char* name;
  std::function<std::string(const std::filesystem::path& dir)> make;
  const char* error;  // after "<path>: "
};
void PrintTo(const SpecialRecording& c, std::ostream* os) { *os << c.name; }

class RecordingSpecialFile : public ::testing::TestWithParam<SpecialRecording> {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sf_input_special_" + std::to_string(getpid()) + "_" + GetParam().name);
    // Clears what an aborted run with the same process id may have left; mkfifo would fail on an
    // existing path.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_P(RecordingSpecialFile, isRefusedWithoutBeingRead) {
  const std::string path = GetParam().make(dir_);
  InputReplay::Load load = InputReplay::Read(path);
  EXPECT_EQ(load.replay, nullptr);
  // rfind with position 0 tests whether the message starts with the text, so a longer message
  // still passes.
  EXPECT_EQ(load.error.rfind(path + GetParam().error, 0), 0u) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingSpecialFile,
    ::testing::Values(SpecialRecording{"EndlessDevice",
                                       [](const std::filesystem::path&) { return std::string("/dev/zero"); },
                                       ": the input recording is a device, not a regular file"},
                      SpecialRecording{"Folder", [](const std::filesystem::path& d) { return d.string(); },
                                       ": the input recording is a folder, not a file"},
                      SpecialRecording{"NamedPipe",
                                       [](const std::filesystem::path& d) {
                                         // Nothing opens the writing end, so a plain blocking open
                                         // for reading would hang the test.
                                         EXPECT_EQ(::mkfifo((d / "run.input").c_str(), 0600), 0);
                                         return (d / "run.input").string();
                                       },
                                       ": the input recording is a named pipe, not a regular file"},
                      // Sparse files: their size costs no disk.
                      SpecialRecording{"Oversize",
                                       [](const std::filesystem::path& d) {
                                         // The header is valid, so only the size can be the reason
                                         // for the refusal.
                                         std::ofstream(d / "run.input") << "squadfall-input 1\n";
                                         // 257 MiB is 269484032 bytes, 1 MiB over the limit of
                                         // 268435456 (256 MiB).
                                         std::filesystem::resize_file(d / "run.input", 257ull << 20);
                                         return (d / "run.input").string();
                                       },
                                       ": the input recording is 269484032 bytes, more than the 268435456"},
                      SpecialRecording{"LargeFileOfAnotherKind",
                                       [](const std::filesystem::path& d) {
                                         std::ofstream(d / "run.input") << "not a recording\n";
                                         // 200 MiB is under the limit, so the size check lets it
                                         // through and the first line decides.
                                         std::filesystem::resize_file(d / "run.input", 200ull << 20);
                                         return (d / "run.input").string();
                                       },
                                       ":1: not an input recording"}),
    [](const ::testing::TestParamInfo<SpecialRecording>& p) { return p.param.name; });

}  // namespace
}  // namespace engine::test
