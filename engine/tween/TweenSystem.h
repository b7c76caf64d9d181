#pragma once
// Tweens: a property of an object moved from its value when the tween starts to a target over
// a duration, along an easing curve (Ease.h, linear unless set), on scaled game time unless
// told to ignore the time scale. Properties: local scale, local position, local height (the
// local position's y), a Text's colour alpha, and a plain value reported to a per-step callback.
//
// - Tweens advance at FramePhase::Tweens, once per frame, in the order they were started; a
//   tween started during that phase first advances the next frame. Each advance writes the
//   property (and calls the step callback of value tweens) before any completion callback.
// - Ping-pong: the tween goes to the target and back, `cycles` times (or forever); the way back
//   mirrors the way there. It ends at its start value.
// - A tween ends when its time is up (the property at its final value, then the completion
//   callback), or silently when its object is destroyed. Duration 0 ends at the next advance.
// - CancelAll stops every tween of an object where it stands: values stay, no callback runs.
// - Tweens run whether or not their object is active. Two tweens of one property of one object
//   do not replace each other: cancel first.
// Main thread only. Make one TweenSystem per World, after the world, destroyed before it.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Text;
class TweenSystem;

using TweenId = std::uint64_t;

// Configures a tween right after starting it. Every call is harmless once the tween has ended
// or when the handle is empty (a start that failed).
class TweenHandle {
 public:
  static constexpr int kForever = -1;

  TweenHandle() = default;
  TweenHandle(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

  TweenHandle& SetEase(Ease ease);
  // Goes there and back `cycles` times (kForever: endlessly). [Limit: >= 1 or kForever]
  TweenHandle& PingPong(int cycles = kForever);
  TweenHandle& IgnoreTimeScale(bool ignore = true);
  // Waits `seconds` (on the tween's clock) before starting; the start value is read then.
  TweenHandle& Delay(float seconds);
  // Called once when the tween ends by running out of time (never when cancelled).
  TweenHandle& OnComplete(std::function<void()> callback);
  // Stops this tween where it stands, without callbacks.
  void Cancel();
  bool active() const;
  TweenId id() const { return id_; }

 private:
  TweenSystem* system_ = nullptr;
  TweenId id_ = 0;
};

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The TweenSystem of `world`, or nullptr.
  static TweenSystem* Find(const World& world);
  static bool IsLive(const TweenSystem* system);

  // Local scale to `to` over `seconds`.
  TweenHandle Scale(GameObject& target, Vec3 to, float seconds);
  // Local position to `to` (parent space, world units or canvas units for UI) over `seconds`.
  TweenHandle LocalPosition(GameObject& target, Vec3 to, float seconds);
  // The local position's y to `to` over `seconds`; x and z are left alone.
  TweenHandle LocalHeight(GameObject& target, float to, float seconds);
  // The alpha of `text`'s colour (not its fade multiplier) to `to` over `seconds`.
  TweenHandle TextAlpha(Text& text, float to, float seconds);
  // A value from `from` to `to` over `seconds`, given to `onStep` at every advance. It belongs to
  // `owner`: it ends with it and is cancelled with it.
  TweenHandle Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onStep);

  // Cancels every running tween of `target`: values stay, no callbacks.
  void CancelAll(GameObject& target);
  // Running tweens of `target`.
  int CountOf(const GameObject& target) const;
  int activeCount() const;

  // Advances every tween by this frame's delta (the Tweens hook calls this).
  void Update();

 private:
  friend class TweenHandle;
  enum class Kind : std::uint8_t { Scale, LocalPosition, LocalHeight, TextAlpha, Value };
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Ref<GameObject> owner;  // the tweened object (the text's object for text alpha)
    Ref<Text> text;         // text alpha only
    Vec3 from{0.0f};        // start value (x only for one-number properties)
    Vec3 to{0.0f};
    bool fromKnown = false;  // value tweens know it; others read it when they start
    float duration = 0.0f;   // seconds per leg
    double elapsed = 0.0;    // seconds since the start (after the delay)
    float delay = 0.0f;      // seconds left before the start
    Ease ease = Ease::Linear;
    int cycles = 0;  // ping-pong there-and-back cycles; 0 none, kForever endless
    bool unscaled = false;
    bool dead = false;
    std::function<void(float)> onStep;
    std::function<void()> onComplete;
  };

  TweenHandle Start(Kind kind, GameObject& owner, Vec3 to, float seconds);
  Tween* Get(TweenId id);
  Vec3 Read(const Tween& tween) const;
  void Write(Tween& tween, const Vec3& value);

  World& world_;
  std::deque<Tween> tweens_;  // a deque: starting a tween inside a callback moves nothing
  TweenId nextId_ = 1;
  PhaseHookId hook_ = 0;
};

// Shorthands for game code: start a tween through the TweenSystem of the object's world
// (an empty handle and one error line when that world has none).
TweenHandle TweenScale(GameObject& target, Vec3 to, float seconds);
TweenHandle TweenLocalPosition(GameObject& target, Vec3 to, float seconds);
TweenHandle TweenLocalHeight(GameObject& target, float to, float seconds);
TweenHandle TweenTextAlpha(Text& text, float to, float seconds);
TweenHandle TweenValue(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onStep);
void CancelTweens(GameObject& target);

}  // namespace engine
