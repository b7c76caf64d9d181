#pragma once
// The points of the frame where engine modules plug in, in the order a frame runs them:
//  1 clocks  2 PlatformEvents  3 SceneOperations  4 start pass
//  5 per physics step: FixedInput, component physics-step hooks, PhysicsStep (sync, step, triggers)
//  6 FrameInput  7 Navigation  8 frame updates (by Component::UpdateGroup, then creation order)
//  9 routines, then due delayed calls
//  10 Tweens  11 Animation  12 late updates, Render  13 end-of-frame routines
//  14 deferred destruction, then EndOfFrame
namespace engine {

enum class FramePhase {
  PlatformEvents,
  SceneOperations,
  FixedInput,
  PhysicsStep,
  FrameInput,
  Navigation,
  Tweens,
  Animation,
  Render,
  EndOfFrame,
  Count
};

}  // namespace engine
