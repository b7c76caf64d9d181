/*
 * Plays a list of timed keys into an animator's parameters. OnStart sorts the float keys into one
 * run per parameter and the bool and trigger keys into a single timeline. Each OnUpdate moves
 * time_ on, sets the timeline keys between the previous and the present cycle time, then sets each
 * float parameter from its run. The sorted lists hold indices into keys, so keys must keep its
 * size and order after OnStart.
 */
#include "engine/animation/AnimatorDriver.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterAnimatorDriver(TypeRegistry& registry) {
  registry.Enum<AnimatorKeyKind>(
      "AnimatorKeyKind",
      {{"Float", AnimatorKeyKind::Float}, {"Bool", AnimatorKeyKind::Bool}, {"Trigger", AnimatorKeyKind::Trigger}});
  registry.Record<AnimatorKey>("AnimatorKey")
      .Field("time", &AnimatorKey::time)
      .Field("parameter", &AnimatorKey::parameter)
      .Field("kind", &AnimatorKey::kind)
      .Field("value", &AnimatorKey::value)
      .Field("ramp", &AnimatorKey::ramp)
      .Field("on", &AnimatorKey::on);
  AnimatorDriver::Register(registry);
}

void AnimatorDriver::Register(TypeRegistry& registry) {
  registry.Component<AnimatorDriver>("AnimatorDriver")
      .Field("animator", &AnimatorDriver::animator)
      .Field("keys", &AnimatorDriver::keys)
      .Field("cycle", &AnimatorDriver::cycle);
}

float AnimatorDriver::cycleTime() const { return cycle > 0.0f ? std::fmod(time_, cycle) : time_; }

void AnimatorDriver::OnStart() {
  floatOrder_.clear();
  floatRuns_.clear();
  eventOrder_.clear();
  for (std::size_t i = 0; i < keys.size(); ++i)
    (keys[i].kind == AnimatorKeyKind::Float ? floatOrder_ : eventOrder_).push_back(i);
  // The sort is stable, so keys of one parameter at the same time stay in list order and FloatAt
  // settles on the last of them.
  std::stable_sort(floatOrder_.begin(), floatOrder_.end(), [this](std::size_t a, std::size_t b) {
    if (keys[a].parameter != keys[b].parameter) return keys[a].parameter < keys[b].parameter;
    return keys[a].time < keys[b].time;
  });
  std::stable_sort(eventOrder_.begin(), eventOrder_.end(),
                   [this](std::size_t a, std::size_t b) { return keys[a].time < keys[b].time; });
  // Speed keys at 0 and 2 and a turn key at 1 sort to speed, speed, turn, which gives the starts 0
  // and 2 and the end 3. With no float keys only the end is stored, and the loop in OnUpdate does
  // not run.
  for (std::size_t i = 0; i < floatOrder_.size(); ++i)
    if (i == 0 || keys[floatOrder_[i]].parameter != keys[floatOrder_[i - 1]].parameter) floatRuns_.push_back(i);
  floatRuns_.push_back(floatOrder_.size());
  time_ = 0.0f;
  begun_ = false;
}

// With value 0 at 1 s and a ramped 10 at 3 s, t = 2.5 gives 0 + 10 * 1.5 / 2 = 7.5. A ramp does
// not cross the end of the cycle: the last key's value holds until the cycle restarts.
float AnimatorDriver::FloatAt(std::size_t begin, std::size_t end, float t) const {
  std::size_t at = begin;
  while (at + 1 < end && keys[floatOrder_[at + 1]].time <= t) ++at;
  const AnimatorKey& key = keys[floatOrder_[at]];
  if (t < key.time || at + 1 >= end) return key.value;  // before the first key, or after the last
  const AnimatorKey& next = keys[floatOrder_[at + 1]];
  if (!next.ramp || next.time <= key.time) return key.value;
  return key.value + (next.value - key.value) * (t - key.time) / (next.time - key.time);
}

void AnimatorDriver::FireEvents(Animator& target, float from, float to, bool inclusive) const {
  for (std::size_t index : eventOrder_) {
    const AnimatorKey& key = keys[index];
    if (key.time > to) break;
    // The lower bound is left out when the previous update already reached it, so a key exactly
    // there is not set twice.
    if (key.time < from || (!inclusive && key.time == from)) continue;
    if (key.kind == AnimatorKeyKind::Bool) target.SetBool(key.parameter, key.on);
    else target.SetTrigger(key.parameter);
  }
}

void AnimatorDriver::OnUpdate() {
  Animator* target = animator.get();
  if (!target) {
    target = gameObject().GetComponent<Animator>();
    animator.Reset(target);
  }
  if (!target) {
    if (!warned_) LogError(fmt::format("AnimatorDriver on '{}': no animator to drive", gameObject().name()));
    warned_ = true;
    return;
  }
  const float before = cycleTime();
  const bool first = !begun_;
  // The first update stays at time 0, so that keys at 0 are set before time moves on.
  if (begun_) time_ += world().time().frameDelta;
  begun_ = true;
  const float now = cycleTime();
  if (first) {
    FireEvents(*target, 0.0f, now, true);
  } else if (cycle > 0.0f && now < before) {  // a new cycle began during this frame
    // With a cycle of 2, going from 1.9 to 0.1 covers (1.9, 2] and then [0, 0.1], so keys at the
    // end of the old cycle are set before those of the new one.
    FireEvents(*target, before, cycle, false);
    FireEvents(*target, 0.0f, now, true);
  } else if (now > before) {
    FireEvents(*target, before, now, false);
  }
  for (std::size_t run = 0; run + 1 < floatRuns_.size(); ++run) {
    const std::size_t begin = floatRuns_[run];
    target->SetFloat(keys[floatOrder_[begin]].parameter, FloatAt(begin, floatRuns_[run + 1], now));
  }
}

}  // namespace engine
