/*
 * Connects an InputSystem to a World through three phase hooks that call back into this object, so
 * they are removed again on destruction. Events from SDL, a replay or the queue all end in
 * InputSystem::Apply, where the observer set by StartRecording hands them to the recorder. The
 * step and frame hooks then evaluate the actions from the device state those events left.
 */
#include "engine/input/InputService.h"

#include <algorithm>

namespace engine {

namespace {
InputService* current = nullptr;
}  // namespace

InputService::InputService(World& world, std::unique_ptr<SdlInput> sdl)
    : world_(world), sdl_(std::move(sdl)), previous_(current) {
  queued_.reserve(64);
  if (sdl_) input_.Devices().SetTouchPlatform(SdlInput::TouchPlatform());
  platformHook_ = world_.AddPhaseHook(FramePhase::PlatformEvents, [this] { OnPlatformEvents(); });
  fixedHook_ = world_.AddPhaseHook(FramePhase::FixedInput, [this] {
    // The clock and the count advance before Update, so with a fixedDelta of 0.02 the first step
    // is evaluated at 0.02 with a count of 1.
    fixedTime_ += world_.time().fixedDelta;
    ++fixedSteps_;
    input_.Update(InputLoop::FixedStep, fixedTime_);
  });
  frameHook_ = world_.AddPhaseHook(FramePhase::FrameInput,
                                   [this] { input_.Update(InputLoop::Frame, world_.time().unscaledTime); });
  current = this;
}

InputService::~InputService() {
  world_.RemovePhaseHook(platformHook_);
  world_.RemovePhaseHook(fixedHook_);
  world_.RemovePhaseHook(frameHook_);
  if (current == this) current = previous_;
}

InputService* InputService::Current() { return current; }

void InputService::StartRecording(std::unique_ptr<InputRecorder> recorder) {
  recorder_ = std::move(recorder);
  InputRecorder* r = recorder_.get();
  input_.SetEventObserver(r ? std::function<void(const InputEvent&)>([r](const InputEvent& e) { r->Record(e); })
                            : std::function<void(const InputEvent&)>());
}

bool InputService::StopRecording() {
  // The observer holds a raw pointer to the recorder, so it has to go before reset destroys that
  // object. Stopping with no recording counts as success.
  input_.SetEventObserver({});
  const bool ok = !recorder_ || recorder_->Close();
  recorder_.reset();
  return ok;
}

bool InputService::Rumble(float low, float high, int durationMs) {
  // Rumble(1.5, -0.2, -10) is stored and sent on as 1, 0 and 0.
  const RumbleRequest request{std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), std::max(durationMs, 0)};
  // Only the recent requests are kept, so a long session does not grow the record.
  if (rumbles_.size() >= kRumbleRecordLimit) rumbles_.erase(rumbles_.begin());
  rumbles_.push_back(request);
  return sdl_ && sdl_->Rumble(0, request.low, request.high, request.durationMs);
}

void InputService::OnPlatformEvents() {
  const std::int64_t frame = world_.time().frameCount;
  if (recorder_) recorder_->BeginFrame(frame);
  input_.BeginFrame(world_.time().unscaledTime);
  if (sdl_ && sdl_->Pump(input_, !replay_)) world_.RequestQuit();
  if (replay_) {
    for (const InputEvent& e : replay_->EventsFor(frame)) input_.Apply(e);
  }
  for (const InputEvent& e : queued_) input_.Apply(e);
  queued_.clear();
  input_.EndFrame();
}

}  // namespace engine
