// Cost of evaluating the game's action map for one frame (one step and the frame loop), with a
// counted-allocation check that a steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include <SDL_scancode.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/input/InputSystem.h"

namespace {

using namespace engine;

// The shipped content, or the folder SF_CONTENT_DIR names.
std::string ContentDir() {
  // getenv gives null for an unset variable, and a std::string must not be built from null, hence
  // the test.
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? dir : SF_DEFAULT_CONTENT_DIR;
}

// Puts a finger down, runs one uncounted frame, then times identical frames while counting
// allocations across the whole loop.
void BM_InputFrame_GameActionMap(benchmark::State& state) {
  InputSystem input;
  const std::string path = ContentDir() + "/input/actions.json";
  if (!input.LoadActionMap(path).empty()) {
    state.SkipWithError(("cannot load " + path).c_str());
    return;
  }
  CustomController* touch = input.FindCustomController("Touch");
  // The handler supplies the Touch controller's values whenever the input system asks its sources
  // for an update. It writes straight through the pointer, so the lookup has to succeed.
  const Connection feed = input.OnInputSourceUpdate().Connect([touch](InputLoop) {
    touch->SetAxis(0, 0.5f);
    touch->SetAxis(2, 0.01f);
    touch->SetButton(3, true);
  });
  InputPlayer* player = input.Player(0);
  double time = 0.0;
  long frame = 0;
  float sink = 0.0f;
  // Events go in between BeginFrame and EndFrame, before either loop is evaluated. W alternates
  // between up on even frames and down on odd ones, and the finger's x cycles from 50 to 56, so
  // the input keeps changing.
  auto runFrame = [&] {
    input.BeginFrame(time);
    input.Apply(InputEvent::KeyEvent(SDL_SCANCODE_W, (frame & 1) != 0));
    input.Apply(InputEvent::MouseMotionEvent(100, 100, 3.0f, 0.0f));
    input.Apply(InputEvent::TouchEvent(InputEvent::Kind::TouchMove, 1, 50.0f + frame % 7, 50.0f));
    input.EndFrame();
    input.Update(InputLoop::FixedStep, time);
    sink += player->AxisRaw("MoveX") + player->Axis("CamX") + (player->Pressed("Reload") ? 1.0f : 0.0f);
    input.Update(InputLoop::Frame, time);
    sink += player->Released("Pause") ? 1.0f : 0.0f;
    time += 1.0 / 60.0;
    ++frame;
  };
  // Finger 1 goes down in a frame of its own, because runFrame sends only moves for it.
  input.BeginFrame(0.0);
  input.Apply(InputEvent::TouchEvent(InputEvent::Kind::TouchDown, 1, 50.0f, 50.0f));
  input.EndFrame();
  // Allocations made on first use fall into this frame, ahead of the count.
  runFrame();
  const long before = sfbench::AllocationCount();
  for (auto _ : state) runFrame();
  benchmark::DoNotOptimize(sink);
  const long allocations = sfbench::AllocationCount() - before;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // Tests the total, not the average: one allocation in a million frames would show as 0.000001
  // per frame but still fails.
  if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
}
BENCHMARK(BM_InputFrame_GameActionMap);

}  // namespace

BENCHMARK_MAIN();
