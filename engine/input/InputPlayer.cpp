/*
 * Turns device state into per-action reads, kept separately for each loop. Evaluate walks the
 * map's actions, has ReadBinding sample each binding and merges the results; it then compares the
 * merged held state with the loop's previous one to derive press, release, short-press and
 * long-press reads. The devices are never changed from here: a loop notices taps and motion by
 * comparing running counters with its own Seen entries, so one loop cannot consume input meant for
 * another. The Reads overloads only look up what the last Evaluate stored.
 */
#include "engine/input/InputPlayer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Has static lifetime because Reads returns it by reference for an index out of range.
const ActionReads kNeutral{};

// Keeps the value of larger magnitude; ties keep the earlier binding.
float Stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }
}  // namespace

InputPlayer::InputPlayer(int id, const ActionMap& map, const InputDevices& devices,
                         std::span<const CustomController> controllers)
    : id_(id), map_(&map), devices_(&devices), controllers_(controllers) {
  // Running offsets into the flattened Seen arrays: actions with 2, 1 and 3 bindings start at 0, 2
  // and 3, for 6 entries in all. These sizes are fixed here, so the map must not gain actions or
  // bindings afterwards.
  int bindings = 0;
  for (const ActionDef& action : map.Actions()) {
    firstBinding_.push_back(bindings);
    bindings += static_cast<int>(action.bindings.size());
  }
  const size_t actions = map.Actions().size();
  for (LoopState& loop : loops_) {
    loop.reads.assign(actions, ActionReads{});
    loop.pressStart.assign(actions, 0.0);
    loop.longFired.assign(actions, false);
    loop.seen.assign(static_cast<size_t>(bindings), Seen{});
    // Start from the devices as they are: earlier presses and motion belong to no evaluation.
    for (size_t a = 0; a < actions; ++a) {
      const std::vector<InputBinding>& list = map.Actions()[a].bindings;
      // The value is dropped; the call matters because it brings the Seen entry up to date.
      for (size_t i = 0; i < list.size(); ++i) ReadBinding(list[i], loop.seen[firstBinding_[a] + i]);
    }
  }
}

// A tap that begins and ends between evaluations leaves the level up but moves the counter, say
// from 3 to 4. This evaluation then returns true, and the next finds 4 equal to 4 and returns
// false.
bool InputPlayer::Digital(const ButtonState& state, std::uint32_t& seenDown) const {
  const bool tapped = state.downCount != seenDown;
  seenDown = state.downCount;
  return state.down || tapped;
}

InputPlayer::Value InputPlayer::ReadBinding(const InputBinding& b, Seen& seen) const {
  float element = 0.0f;
  bool digital = false;  // the element is a button: held comes from its level, not a threshold
  bool digitalHeld = false;
  switch (b.source) {
    case BindingSource::Key:
      digital = true;
      digitalHeld = Digital(devices_->Key(b.element), seen.down);
      break;
    case BindingSource::KeyPair: {
      // A negative index marks a side without a key, which must not reach the lookup. Both sides
      // down cancel to 0.
      const bool pos = b.element >= 0 && Digital(devices_->Key(b.element), seen.down);
      const bool neg = b.negative >= 0 && Digital(devices_->Key(b.negative), seen.negativeDown);
      element = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
      break;
    }
    case BindingSource::MouseButton:
      digital = true;
      digitalHeld = Digital(devices_->MouseButton(b.element), seen.down);
      break;
    case BindingSource::MouseAxis: {
      const double total = devices_->MouseTotal(static_cast<MouseAxis>(b.element));
      // Subtracting in double before narrowing keeps small motions exact once the total has grown
      // large.
      element = static_cast<float>(total - seen.total);
      seen.total = total;
      break;
    }
    case BindingSource::GamepadButton:
      digital = true;
      digitalHeld = Digital(devices_->GamepadButton(b.element), seen.down);
      break;
    case BindingSource::GamepadButtonPair: {
      const bool pos = b.element >= 0 && Digital(devices_->GamepadButton(b.element), seen.down);
      const bool neg = b.negative >= 0 && Digital(devices_->GamepadButton(b.negative), seen.negativeDown);
      element = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
      break;
    }
    case BindingSource::GamepadAxis: element = devices_->GamepadAxis(b.element); break;
    case BindingSource::CustomElement: {
      // A binding to a controller outside the span reads as element 0.
      if (b.controller < 0 || b.controller >= static_cast<int>(controllers_.size())) break;
      const CustomController& c = controllers_[b.controller];
      if (c.HasElement(b.element, CustomElementKind::Button)) {
        digital = true;
        digitalHeld = Digital(c.Button(b.element), seen.down);
      } else {
        element = c.Axis(b.element);
      }
      break;
    }
  }
  Value v;
  if (digital) element = digitalHeld ? 1.0f : 0.0f;
  v.raw = b.Raw(element);
  v.processed = b.Processed(v.raw);
  // Buttons bypass the threshold, so what Raw does to the value cannot change whether they count
  // as held.
  v.held = digital ? digitalHeld : std::abs(v.raw) >= b.threshold;
  return v;
}

void InputPlayer::Evaluate(InputLoop loop, double time) {
  LoopState& state = loops_[static_cast<int>(loop)];
  current_ = loop;
  const std::vector<ActionDef>& actions = map_->Actions();
  for (size_t a = 0; a < actions.size(); ++a) {
    const ActionDef& action = actions[a];
    Value combined;
    for (size_t i = 0; i < action.bindings.size(); ++i) {
      // Every binding is read even when an earlier one is already held, since a skipped one would
      // keep a stale Seen entry and report old input later.
      const Value v = ReadBinding(action.bindings[i], state.seen[firstBinding_[a] + i]);
      // Raw and processed are chosen independently, so they can come from different bindings when
      // curves or sensitivities differ.
      combined.raw = Stronger(combined.raw, v.raw);
      combined.processed = Stronger(combined.processed, v.processed);
      combined.held = combined.held || v.held;
    }
    ActionReads& r = state.reads[a];
    // Must be taken before r.held is overwritten, as both edges depend on it.
    const bool wasHeld = r.held;
    r.raw = combined.raw;
    r.processed = combined.processed;
    r.held = combined.held;
    r.pressed = r.held && !wasHeld;
    r.released = !r.held && wasHeld;
    if (r.pressed) {
      state.pressStart[a] = time;
      state.longFired[a] = false;
    }
    const double duration = time - state.pressStart[a];
    // longFired limits this to one evaluation per press. With a longPressTime of 0 it fires
    // together with pressed.
    r.longPressBegan = r.held && !state.longFired[a] && duration >= action.longPressTime;
    if (r.longPressBegan) state.longFired[a] = true;
    // With a short time of 0.3 and a long time of 0.5, a release after 0.25 s is a short press,
    // one after 0.4 s is neither, and one after 0.6 s is not short either.
    r.shortPressReleased = r.released && !state.longFired[a] && duration <= action.shortPressTime;
  }
}

int InputPlayer::ActionIndex(std::string_view action) const {
  if (std::optional<int> index = map_->FindAction(action)) return *index;
  if (std::find(unknownLogged_.begin(), unknownLogged_.end(), action) == unknownLogged_.end()) {
    unknownLogged_.emplace_back(action);
    LogError(fmt::format("input: player {} has no action \"{}\"", id_, action));
  }
  return -1;
}

const ActionReads& InputPlayer::Reads(std::string_view action) const { return Reads(action, current_); }

const ActionReads& InputPlayer::Reads(std::string_view action, InputLoop loop) const {
  return Reads(ActionIndex(action), loop);
}

// The reference points into the loop's state, so the next Evaluate of that loop changes what it
// shows.
const ActionReads& InputPlayer::Reads(int action, InputLoop loop) const {
  const LoopState& state = loops_[static_cast<int>(loop)];
  if (action < 0 || action >= static_cast<int>(state.reads.size())) return kNeutral;
  return state.reads[action];
}

}  // namespace engine
