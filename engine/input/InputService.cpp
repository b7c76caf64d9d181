#include "engine/input/InputService.h"

namespace engine {

namespace {
InputService* current = nullptr;
}  // namespace

InputService::InputService(World& world, std::unique_ptr<SdlInput> sdl)
    : world_(world), sdl_(std::move(sdl)), previous_(current) {
  queued_.reserve(64);
  platformHook_ = world_.AddPhaseHook(FramePhase::PlatformEvents, [this] { OnPlatformEvents(); });
  fixedHook_ = world_.AddPhaseHook(FramePhase::FixedInput, [this] {
    fixedTime_ += world_.time().fixedDelta;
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

void InputService::OnPlatformEvents() {
  input_.BeginFrame(world_.time().unscaledTime);
  if (sdl_ && sdl_->Pump(input_)) world_.RequestQuit();
  for (const InputEvent& e : queued_) input_.Apply(e);
  queued_.clear();
  input_.EndFrame();
}

}  // namespace engine
