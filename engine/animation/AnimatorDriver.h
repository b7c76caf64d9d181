#pragma once
// AnimatorDriver: sets an animator's parameters from a timed list of keys, so content can make
// a body walk, turn or throw without game code (showcases, menus, cut-aways). Time is the
// frame's scaled time since the driver started; with `cycle` > 0 the keys repeat every cycle.
//
// Each frame update (before the animation point evaluates the animator):
//  - Float keys: the parameter is set to its value at the present time: the last key at or
//    before it, or on the way to the next key when that key has `ramp` (a straight line from the
//    key before). Before a parameter's first key it holds that key's value.
//  - Bool and Trigger keys set their parameter once, in the frame their time is passed (a key at
//    time 0 in the first frame, and again at the start of every cycle).
// The driver overrides what anything else writes to the parameters it names. Unknown names are
// logged once by the animator. Without an animator the driver logs once and does nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class TypeRegistry;

enum class AnimatorKeyKind { Float, Bool, Trigger };

struct AnimatorKey {
  float time = 0.0f;  // seconds into the cycle [Limit: >= 0, < cycle when cycling]
  std::string parameter;
  AnimatorKeyKind kind = AnimatorKeyKind::Float;
  float value = 0.0f;  // Float
  bool ramp = false;   // Float: glide to `value` from the key before instead of jumping
  bool on = false;     // Bool
};

class AnimatorDriver : public Component {
 public:
  AnimatorDriver() = default;
  // Copies the settings; the copy starts at time 0.
  AnimatorDriver(const AnimatorDriver& other)
      : Component(other), animator(other.animator), keys(other.keys), cycle(other.cycle) {}
  static void Register(TypeRegistry& registry);

  Ref<Animator> animator;         // empty: the first Animator on this object
  std::vector<AnimatorKey> keys;  // any order
  float cycle = 0.0f;             // seconds; > 0 repeats the keys, 0 plays them once

  // Seconds of scaled time since the start, and within the cycle.
  float time() const { return time_; }
  float cycleTime() const;

  void OnStart() override;
  void OnUpdate() override;

 private:
  // The value at cycle time `t` of the float run floatOrder_[begin, end).
  float FloatAt(std::size_t begin, std::size_t end, float t) const;
  // Sets the Bool and Trigger keys whose times lie in (from, to], or [from, to] when inclusive.
  void FireEvents(Animator& target, float from, float to, bool inclusive) const;

  std::vector<std::size_t> floatOrder_;  // Float keys by parameter, then time
  std::vector<std::size_t> floatRuns_;   // where each parameter's run starts in floatOrder_, then the end
  std::vector<std::size_t> eventOrder_;  // Bool and Trigger keys by time
  float time_ = 0.0f;
  bool begun_ = false;
  bool warned_ = false;
};

// Registers AnimatorDriver and its key record and enum.
void RegisterAnimatorDriver(TypeRegistry& registry);

}  // namespace engine
