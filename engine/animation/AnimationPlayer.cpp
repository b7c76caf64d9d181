/*
 * Runs a controller's state machine for one body and blends its clips into root motion, events and
 * a pose. Active states sit in instances_, oldest first, and the last of the count_ entries is the
 * current state. Advance picks a transition, updates the fade, then weights each state's blend
 * tree, moves its clock and collects events and motion. Evaluate changes no playback state: it
 * samples the clips with the times and weights that Advance left behind, so it belongs after
 * Advance.
 */
#include "engine/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/BlendSpace.h"
#include "engine/core/Log.h"

namespace engine {

// All working buffers get their final size here, from the controller's largest state, widest blend
// and bone count, so later frames can reuse them. The entry state is weighted at once, which lets
// NodeWeight and Evaluate give sensible answers before the first Advance.
AnimationPlayer::AnimationPlayer(std::shared_ptr<const Controller> controller) : controller_(std::move(controller)) {
  const Controller& c = *controller_;
  // A trigger starts cleared whatever default the controller gives it.
  for (const ParameterDef& p : c.parameters)
    values_.push_back(p.type == ParameterType::Trigger ? 0.0f : p.defaultValue);
  const std::size_t rows = static_cast<std::size_t>(kMaxActiveStates * c.maxStateNodes);
  nodeWeights_.assign(rows, 0.0f);
  localWeights_.assign(rows, 0.0f);
  std::size_t widest = 1;
  for (const MotionNode& node : c.nodes) widest = std::max(widest, node.children.size());
  childWeights_.assign(widest, 0.0f);
  accumulators_.assign(c.model->bones.size(), Accumulator{});
  // Each instance owns a different row of the weight tables. Start and Advance move instances
  // around but must keep the slots distinct, or two states would overwrite each other's weights.
  for (int i = 0; i < kMaxActiveStates; ++i) instances_[static_cast<std::size_t>(i)].slot = i;
  instances_[0].state = c.entryState;
  count_ = 1;
  ComputeWeights(instances_[0]);
}

// ---- parameters ------------------------------------------------------------------------

void AnimationPlayer::Report(std::string_view name, std::string reason) const {
  // Only the name is compared, so after one warning about a name, a different problem with the
  // same name stays silent.
  for (const std::string& seen : reported_)
    if (seen == name) return;
  reported_.emplace_back(name);
  LogWarning(fmt::format("animation: controller \"{}\": {}; ignored", controller_->name, reason));
}

std::optional<int> AnimationPlayer::Lookup(std::string_view name, ParameterType type) const {
  const std::optional<int> index = controller_->FindParameter(name);
  if (!index) {
    Report(name, fmt::format("no parameter \"{}\"", name));
    return std::nullopt;
  }
  const ParameterType actual = controller_->parameters[static_cast<std::size_t>(*index)].type;
  if (actual != type) {
    Report(name,
           fmt::format("parameter \"{}\" is a {}, not a {}", name, ParameterTypeName(actual), ParameterTypeName(type)));
    return std::nullopt;
  }
  return index;
}

void AnimationPlayer::SetFloat(std::string_view name, float value) {
  if (auto i = Lookup(name, ParameterType::Float)) values_[static_cast<std::size_t>(*i)] = value;
}
float AnimationPlayer::GetFloat(std::string_view name) const {
  const auto i = Lookup(name, ParameterType::Float);
  return i ? values_[static_cast<std::size_t>(*i)] : 0.0f;
}
void AnimationPlayer::SetBool(std::string_view name, bool value) {
  if (auto i = Lookup(name, ParameterType::Bool)) values_[static_cast<std::size_t>(*i)] = value ? 1.0f : 0.0f;
}
bool AnimationPlayer::GetBool(std::string_view name) const {
  const auto i = Lookup(name, ParameterType::Bool);
  return i && values_[static_cast<std::size_t>(*i)] != 0.0f;
}
void AnimationPlayer::SetTrigger(std::string_view name) {
  if (auto i = Lookup(name, ParameterType::Trigger)) values_[static_cast<std::size_t>(*i)] = 1.0f;
}
void AnimationPlayer::ResetTrigger(std::string_view name) {
  if (auto i = Lookup(name, ParameterType::Trigger)) values_[static_cast<std::size_t>(*i)] = 0.0f;
}
bool AnimationPlayer::IsTriggerSet(std::string_view name) const {
  const auto i = Lookup(name, ParameterType::Trigger);
  return i && values_[static_cast<std::size_t>(*i)] != 0.0f;
}

// ---- states and transitions ------------------------------------------------------------

int AnimationPlayer::currentState() const { return instances_[static_cast<std::size_t>(count_ - 1)].state; }

std::string_view AnimationPlayer::currentStateName() const {
  return controller_->states[static_cast<std::size_t>(currentState())].name;
}

double AnimationPlayer::normalizedTime() const { return instances_[static_cast<std::size_t>(count_ - 1)].time; }

bool AnimationPlayer::CrossFade(std::string_view state, float duration) {
  const std::optional<int> index = controller_->FindState(state);
  if (!index) {
    LogWarning(fmt::format("animation: controller \"{}\" has no state \"{}\"", controller_->name, state));
    return false;
  }
  Start(*index, duration);
  return true;
}

// For a one-shot state, or an exit time of 1 or more, the total time played is compared, so the
// test stays true once reached. Below 1 a looping state passes only in the frame after the
// crossing. With exit time 0.75, prevTime 1.6 and time 1.8, k is 1 and the crossing at 1.75 lies
// past 1.6, so it holds; a frame later prevTime is 1.8 and it no longer does.
bool AnimationPlayer::ExitTimeReached(const Instance& current, float exitTime) const {
  const StateDef& state = controller_->states[static_cast<std::size_t>(current.state)];
  if (!state.loop || exitTime >= 1.0f) return current.time >= exitTime;
  // A looping state reaches an exit time below 1 once in every cycle.
  const double k = std::floor(current.time - exitTime);
  if (k < 0.0) return false;
  const double crossing = k + exitTime;
  // A state that has not been advanced has both times at 0, so the inclusive test lets an exit
  // time of 0 count on entry. The strict test afterwards keeps the same crossing from counting
  // twice.
  return current.fresh ? crossing >= current.prevTime : crossing > current.prevTime;
}

// Every condition must hold, and an empty list always does. The negated comparisons make a NaN
// parameter fail both Greater and Less.
bool AnimationPlayer::ConditionsHold(const Transition& transition) const {
  for (const Condition& c : transition.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.op) {
      case ConditionOp::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case ConditionOp::Less:
        if (!(v < c.threshold)) return false;
        break;
      case ConditionOp::IsTrue:
      case ConditionOp::Set:
        if (v == 0.0f) return false;
        break;
      case ConditionOp::IsFalse:
        if (v != 0.0f) return false;
        break;
    }
  }
  return true;
}

// Pass 0 looks only at transitions from any state (from == -1), pass 1 only at those of the
// current state. It runs before the clocks move, so exit times are judged on the span played in
// the previous Advance.
void AnimationPlayer::TryTransition() {
  const Instance& current = instances_[static_cast<std::size_t>(count_ - 1)];
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : controller_->transitions) {
      if (pass == 0 ? t.from != -1 : t.from != current.state) continue;
      // Without this, a condition that stays true would restart the state it leads to on every
      // frame.
      if (pass == 0 && t.to == current.state && !t.toSelf) continue;
      if (t.exitTime && !ExitTimeReached(current, *t.exitTime)) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are cleared only once the whole transition is accepted, so one that was set while
      // another condition failed stays pending.
      for (const Condition& c : t.conditions)
        if (c.op == ConditionOp::Set) values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
      // Start rearranges instances_, which current refers into, so nothing may use current after
      // this call.
      Start(t.to, t.duration);
      return;
    }
  }
}

// Makes state the current one from time 0. A duration of 0 or less discards all other states at
// once; otherwise the new state is appended at weight 0 and the existing ones begin fading from
// their present weights.
void AnimationPlayer::Start(int state, float duration) {
  if (duration <= 0.0f) {
    Instance fresh;
    fresh.state = state;
    fresh.slot = instances_[0].slot;
    instances_[0] = fresh;
    count_ = 1;
    ComputeWeights(instances_[0]);
  } else {
    // With the array full, one entry is given up to make room. Weights 0.4, 0.3, 0.2 and 0.1 lose
    // the 0.1 and are divided by 0.9, giving about 0.44, 0.33 and 0.22, so they add up to 1 again
    // before the new fade begins.
    if (count_ == kMaxActiveStates) {
      // Drop the faintest state and share its weight out among the others.
      int faintest = 0;
      for (int i = 1; i < count_; ++i)
        if (instances_[static_cast<std::size_t>(i)].weight < instances_[static_cast<std::size_t>(faintest)].weight)
          faintest = i;
      const int freed = instances_[static_cast<std::size_t>(faintest)].slot;
      for (int i = faintest; i + 1 < count_; ++i)
        instances_[static_cast<std::size_t>(i)] = instances_[static_cast<std::size_t>(i + 1)];
      --count_;
      // After the shift, this unused entry can still carry the same slot as its neighbour. Giving
      // it the dropped state's slot keeps all slots distinct.
      instances_[static_cast<std::size_t>(count_)].slot = freed;
      float total = 0.0f;
      for (int i = 0; i < count_; ++i) total += instances_[static_cast<std::size_t>(i)].weight;
      for (int i = 0; i < count_; ++i)
        instances_[static_cast<std::size_t>(i)].weight =
            total > 0.0f ? instances_[static_cast<std::size_t>(i)].weight / total : 1.0f / static_cast<float>(count_);
    }
    for (int i = 0; i < count_; ++i)
      instances_[static_cast<std::size_t>(i)].fadeFrom = instances_[static_cast<std::size_t>(i)].weight;
    Instance& next = instances_[static_cast<std::size_t>(count_)];
    const int slot = next.slot;
    // The reset also clears the old times and sets fresh, so the slot has to be saved first and
    // put back.
    next = Instance{};
    next.state = state;
    next.slot = slot;
    next.weight = 0.0f;
    next.fadeFrom = 0.0f;
    ComputeWeights(next);
    ++count_;
  }
  fadeElapsed_ = 0.0f;
  fadeDuration_ = duration;
}

void AnimationPlayer::UpdateFade(float deltaTime) {
  if (count_ == 1) {
    instances_[0].weight = 1.0f;
    return;
  }
  fadeElapsed_ += deltaTime;
  const float f = fadeDuration_ > 0.0f ? std::min(1.0f, fadeElapsed_ / fadeDuration_) : 1.0f;
  for (int i = 0; i + 1 < count_; ++i) {
    Instance& old = instances_[static_cast<std::size_t>(i)];
    old.weight = old.fadeFrom * (1.0f - f);
  }
  instances_[static_cast<std::size_t>(count_ - 1)].weight = f;
}

// ---- blend trees -----------------------------------------------------------------------

float& AnimationPlayer::Absolute(const Instance& in, int node) {
  const StateDef& s = controller_->states[static_cast<std::size_t>(in.state)];
  // Node indices run across the whole controller, so the state's first node is subtracted to get a
  // column. Slot 2 with 5 nodes per row, first node 7 and node 9 gives 2 * 5 + 9 - 7 = 12. The
  // node must belong to the instance's state.
  return nodeWeights_[static_cast<std::size_t>(in.slot * controller_->maxStateNodes + node - s.firstNode)];
}
float AnimationPlayer::Absolute(const Instance& in, int node) const {
  const StateDef& s = controller_->states[static_cast<std::size_t>(in.state)];
  return nodeWeights_[static_cast<std::size_t>(in.slot * controller_->maxStateNodes + node - s.firstNode)];
}
float& AnimationPlayer::Local(const Instance& in, int node) {
  const StateDef& s = controller_->states[static_cast<std::size_t>(in.state)];
  return localWeights_[static_cast<std::size_t>(in.slot * controller_->maxStateNodes + node - s.firstNode)];
}
float AnimationPlayer::Local(const Instance& in, int node) const {
  const StateDef& s = controller_->states[static_cast<std::size_t>(in.state)];
  return localWeights_[static_cast<std::size_t>(in.slot * controller_->maxStateNodes + node - s.firstNode)];
}

// Fills this instance's row in both tables from the current parameter values: Local is the share
// within the parent blend, Absolute the product of shares down from the root. A child with share
// 0.6 under a parent at 0.5 gets 0.3.
void AnimationPlayer::ComputeWeights(const Instance& in) {
  const Controller& c = *controller_;
  const StateDef& s = c.states[static_cast<std::size_t>(in.state)];
  // The loop below skips the children of nodes without weight, so they must be zeroed here or they
  // would keep an earlier frame's values.
  for (int n = s.firstNode; n < s.firstNode + s.nodeCount; ++n) Absolute(in, n) = Local(in, n) = 0.0f;
  Absolute(in, s.firstNode) = Local(in, s.firstNode) = 1.0f;
  // Pre-order storage: every parent is weighted before its children are reached.
  for (int n = s.firstNode; n < s.firstNode + s.nodeCount; ++n) {
    const float parent = Absolute(in, n);
    const MotionNode& node = c.nodes[static_cast<std::size_t>(n)];
    if (parent <= 0.0f || node.kind == MotionKind::Clip) continue;
    // The scratch buffer is shared by all blends. That works because each node's shares are copied
    // into the tables before the next node is reached.
    const std::span<float> w(childWeights_.data(), node.children.size());
    if (node.kind == MotionKind::Blend1D) {
      const float v = values_[static_cast<std::size_t>(node.parameter)];
      if (node.angular) Blend1DAngularWeights(node.thresholds, v, w);
      else Blend1DWeights(node.thresholds, v, w);
    } else {
      const glm::vec2 p(values_[static_cast<std::size_t>(node.parameter)],
                        values_[static_cast<std::size_t>(node.parameterY)]);
      Blend2DWeights(node.positions, p, w);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      Local(in, node.children[i]) = w[i];
      Absolute(in, node.children[i]) = parent * w[i];
    }
  }
}

// Uses Local shares because the recursion already applies each parent's share on the way up;
// Absolute would count it twice. Clips of 1.0 s and 0.6 s at shares 0.25 and 0.75 give 0.7 s.
double AnimationPlayer::Duration(const Instance& in, int n) const {
  const MotionNode& node = controller_->nodes[static_cast<std::size_t>(n)];
  if (node.kind == MotionKind::Clip) return controller_->clips[static_cast<std::size_t>(node.clip)].clip->duration;
  double total = 0.0;
  for (int child : node.children) {
    const float w = Local(in, child);
    if (w > 0.0f) total += w * Duration(in, child);
  }
  return total;
}

RootMotion AnimationPlayer::Motion(const Instance& in, int n, double stateDuration) const {
  const MotionNode& node = controller_->nodes[static_cast<std::size_t>(n)];
  if (node.kind == MotionKind::Clip) {
    const Clip& clip = *controller_->clips[static_cast<std::size_t>(node.clip)].clip;
    // The scale below undoes the time stretch of synchronised playback. A 1.2 s clip in a 0.8 s
    // state at speed 1 and a 0.02 s frame advances 0.025 of a cycle, which spans 0.03 s of the
    // clip; multiplying by 0.8 / 1.2 brings the motion back to 0.02 s worth.
    const double d = clip.duration;
    // The clip's own velocity over the span it sampled, applied for the frame's real time.
    return clip.MotionBetween(in.prevTime * d, in.time * d) * static_cast<float>(stateDuration / d);
  }
  if (node.kind == MotionKind::Blend1D && node.angular) {
    // Mixing two directions keeps the speed (at most two children of a 1-D blend weigh in).
    int used[2] = {-1, -1};
    int usedCount = 0;
    for (int child : node.children)
      if (Local(in, child) > 0.0f && usedCount < 2) used[usedCount++] = child;
    // With a single weighted child there is nothing to mix, and the plain sum below handles it.
    if (usedCount == 2)
      return BlendPolar(Motion(in, used[0], stateDuration), Local(in, used[0]), Motion(in, used[1], stateDuration),
                        Local(in, used[1]));
  }
  RootMotion sum;
  for (int child : node.children) {
    const float w = Local(in, child);
    if (w > 0.0f) sum += Motion(in, child, stateDuration) * w;
  }
  return sum;
}

void AnimationPlayer::FireEvents(const Instance& in, AnimationEventBuffer& events) const {
  const Controller& c = *controller_;
  const StateDef& s = c.states[static_cast<std::size_t>(in.state)];
  int dominant = -1;
  float best = 0.0f;
  for (int n = s.firstNode; n < s.firstNode + s.nodeCount; ++n) {
    if (c.nodes[static_cast<std::size_t>(n)].kind != MotionKind::Clip) continue;
    const float w = Absolute(in, n);
    // The strict comparison gives a tie to the clip stored first. The fade weight plays no part in
    // the choice, since it is the same for the whole state, but it is passed along with each
    // event.
    if (w > best) {
      best = w;
      dominant = n;
    }
  }
  if (dominant < 0) return;
  const Clip& clip = *c.clips[static_cast<std::size_t>(c.nodes[static_cast<std::size_t>(dominant)].clip)].clip;
  const double d = clip.duration;
  clip.ForEachEventBetween(in.prevTime * d, in.time * d, in.fresh, [&](const ClipEvent& e) {
    events.Push(FiredEvent{&e, in.state, in.weight});
  });
}

// ---- frame -----------------------------------------------------------------------------

RootMotion AnimationPlayer::Advance(float deltaTime, AnimationEventBuffer& events) {
  // NaN and infinity count as 0, because once added to a clock they would stay there for good.
  const float dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) : 0.0f;
  TryTransition();
  UpdateFade(dt);
  RootMotion motion;
  for (int i = 0; i < count_; ++i) {
    Instance& in = instances_[static_cast<std::size_t>(i)];
    const StateDef& s = controller_->states[static_cast<std::size_t>(in.state)];
    // Parameters can change between frames, and states that are fading out follow them too. The
    // weights must be fresh before Duration, FireEvents and Motion read them.
    ComputeWeights(in);
    const double duration = Duration(in, s.firstNode);
    in.prevTime = in.time;
    // Time is counted in cycles: 0.02 s at speed 1.5 in a 0.6 s state adds 0.05. A state with no
    // length keeps its clock still.
    if (duration > 0.0) in.time += static_cast<double>(dt) * s.speed / duration;
    // The current state fires even at weight 0. In a zero-length frame that starts a fade, its
    // events at time 0 would otherwise be lost when fresh is cleared below.
    if (in.weight > 0.0f || i == count_ - 1) FireEvents(in, events);
    if (in.weight > 0.0f) motion += Motion(in, s.firstNode, duration) * in.weight;
    in.fresh = false;
  }
  // A finished cross-fade leaves only its target.
  if (count_ > 1 && instances_[static_cast<std::size_t>(count_ - 1)].weight >= 1.0f) {
    const Instance target = instances_[static_cast<std::size_t>(count_ - 1)];
    // The slots of the target and the first entry are swapped, not overwritten. The target keeps
    // the row holding its computed weights, and every slot remains in use exactly once.
    const int freedSlot = instances_[0].slot;
    instances_[static_cast<std::size_t>(count_ - 1)].slot = freedSlot;
    instances_[0] = target;
    count_ = 1;
  }
  return motion;
}

// Sums weighted samples per bone and channel, then normalises them. pose needs an entry for every
// model bone, in model order.
void AnimationPlayer::Evaluate(std::span<BonePose> pose) const {
  const Controller& c = *controller_;
  const std::vector<Bone>& bones = c.model->bones;
  std::fill(accumulators_.begin(), accumulators_.end(), Accumulator{});
  float total = 0.0f;
  for (int i = 0; i < count_; ++i) {
    const Instance& in = instances_[static_cast<std::size_t>(i)];
    if (in.weight <= 0.0f) continue;
    const StateDef& s = c.states[static_cast<std::size_t>(in.state)];
    for (int n = s.firstNode; n < s.firstNode + s.nodeCount; ++n) {
      const MotionNode& node = c.nodes[static_cast<std::size_t>(n)];
      // The state's fade weight times the clip's weight in its tree is the clip's share of the
      // final pose.
      const float w = in.weight * Absolute(in, n);
      if (node.kind != MotionKind::Clip || w <= 0.0f) continue;
      total += w;
      const BoundClip& bound = c.clips[static_cast<std::size_t>(node.clip)];
      const Clip& clip = *bound.clip;
      // Clips of one state share the normalized time but each scales it by its own length, so
      // clips of different lengths stay in step.
      const float t = static_cast<float>(clip.TimeInCycle(in.time * clip.duration));
      for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
        const BoneTrack& track = clip.tracks[k];
        Accumulator& a = accumulators_[static_cast<std::size_t>(bound.trackBones[k])];
        if (!track.position.empty()) {
          a.position += track.position.Sample(t) * w;
          a.positionWeight += w;
        }
        if (!track.rotation.empty()) {
          const glm::quat q = track.rotation.Sample(t);
          glm::vec4 v(q.x, q.y, q.z, q.w);
          if (glm::dot(a.rotation, v) < 0.0f) v = -v;  // blend in one hemisphere
          a.rotation += v * w;
          a.rotationWeight += w;
        }
        if (!track.scale.empty()) {
          a.scale += track.scale.Sample(t) * w;
          a.scaleWeight += w;
        }
      }
    }
  }
  // Channels a clip does not key contribute the rest pose with that clip's weight.
  for (std::size_t b = 0; b < bones.size(); ++b) {
    const BonePose& rest = bones[b].rest;
    const Accumulator& a = accumulators_[b];
    BonePose& out = pose[b];
    if (total <= 0.0f || !c.animatedBones[b]) {
      out = rest;
      continue;
    }
    // If clips weigh 0.7 and 0.3 and only the first keys this channel, with 2.0 over a rest value
    // of 1.0, the result is 1.4 + 1.0 * 0.3 = 1.7. Leaving out the rest share would make the bone
    // jump as such a clip fades in or out.
    out.position = (a.position + rest.position * (total - a.positionWeight)) / total;
    out.scale = (a.scale + rest.scale * (total - a.scaleWeight)) / total;
    glm::vec4 r(rest.rotation.x, rest.rotation.y, rest.rotation.z, rest.rotation.w);
    if (glm::dot(a.rotation, r) < 0.0f) r = -r;
    const glm::vec4 q = a.rotation + r * (total - a.rotationWeight);
    const float length = glm::length(q);
    // Opposing rotations can nearly cancel, and dividing by a length close to 0 would give a
    // meaningless result, so the rest rotation is used instead. w is passed first here, while the
    // summed vector keeps it last.
    out.rotation = length > 1e-9f ? glm::quat(q.w / length, q.x / length, q.y / length, q.z / length) : rest.rotation;
  }
}

float AnimationPlayer::NodeWeight(int node) const {
  const Instance& in = instances_[static_cast<std::size_t>(count_ - 1)];
  const StateDef& s = controller_->states[static_cast<std::size_t>(in.state)];
  // Keeps the lookup inside the current state's own columns; an index from another state would
  // read an unrelated weight.
  if (node < s.firstNode || node >= s.firstNode + s.nodeCount) return 0.0f;
  return Absolute(in, node);
}

}  // namespace engine
