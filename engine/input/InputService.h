#pragma once
// Runs an InputSystem from a World's frame:
// - platform events (FramePhase::PlatformEvents): the frame's device events (from SDL when it
//   is open, or from an input replay, then from QueueEvent), then this frame's touch list;
// - each physics step (FramePhase::FixedInput, before any physics-step hook): the input-source
//   update and the actions for the step;
// - once per frame (FramePhase::FrameInput, after the steps, before the frame updates): the same
//   for the frame.
// Step presses and durations run on a clock that advances by the physics step; frame presses on
// unscaled time, so the frame loop (menus, pause) keeps working while the game is paused.
// A quit asked by the platform is passed on to the world. The most recent live service is
// Current(). Main thread only.
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"

#include <memory>
#include <vector>

namespace engine {

// One rumble asked of a gamepad, as recorded by InputService::Rumble.
struct RumbleRequest {
  float low = 0.0f;
  float high = 0.0f;
  int durationMs = 0;
  bool operator==(const RumbleRequest&) const = default;
};

class InputService {
 public:
  // Hooks into `world`, which must outlive the service. `sdl` may be null (headless: only
  // queued events arrive).
  InputService(World& world, std::unique_ptr<SdlInput> sdl);
  ~InputService();
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  // The most recently made service that still exists, or null.
  static InputService* Current();

  InputSystem& input() { return input_; }
  Screen& screen() { return input_.GetScreen(); }
  // Player `id` of the action map (only 0 exists).
  InputPlayer* Player(int id) { return input_.Player(id); }
  SdlInput* sdl() { return sdl_.get(); }

  // Applies `event` at the next platform-events phase, after the platform's own events.
  void QueueEvent(const InputEvent& event) { queued_.push_back(event); }

  // Writes every device event applied from now on, with its frame, to `recorder`.
  void StartRecording(std::unique_ptr<InputRecorder> recorder);
  // Ends the recording (writes its end line). Returns false on a write error.
  bool StopRecording();
  // Feeds `replay`'s events at their frames instead of the platform's device events (window
  // events and quit still arrive). Queued events are still applied after them.
  void StartReplay(std::unique_ptr<InputReplay> replay) { replay_ = std::move(replay); }
  bool Replaying() const { return replay_ != nullptr; }
  // The recording being written or fed back, or null.
  InputRecorder* Recorder() { return recorder_.get(); }
  const InputReplay* Replay() const { return replay_.get(); }
  // Physics steps begun since the service was made: 1 during the first step's input phase and
  // the fixed steps after it. Samples are recorded and replayed by this count.
  std::int64_t FixedStepCount() const { return fixedSteps_; }

  // Asks player 0's gamepad to rumble: `low` and `high` are the low- and high-frequency motor
  // strengths (clamped to 0..1), `durationMs` how long (at least 0). A new request replaces the
  // running one. Every request is recorded (clamped) whether or not a pad can play it; it is
  // forwarded to SDL only when SDL is open and slot 0 holds a controller. Returns true when SDL
  // took it.
  bool Rumble(float low, float high, int durationMs);
  // The recorded requests, oldest first (the last kRumbleRecordLimit).
  static constexpr size_t kRumbleRecordLimit = 64;
  const std::vector<RumbleRequest>& RumbleRequests() const { return rumbles_; }
  void ClearRumbleRequests() { rumbles_.clear(); }

 private:
  void OnPlatformEvents();

  World& world_;
  InputSystem input_;
  std::unique_ptr<SdlInput> sdl_;
  std::vector<InputEvent> queued_;
  std::vector<RumbleRequest> rumbles_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<InputReplay> replay_;
  double fixedTime_ = 0.0;
  std::int64_t fixedSteps_ = 0;
  PhaseHookId platformHook_ = 0, fixedHook_ = 0, frameHook_ = 0;
  InputService* previous_ = nullptr;
};

}  // namespace engine
