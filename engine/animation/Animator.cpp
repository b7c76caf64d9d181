/*
 * Runs one controller on one object and turns its output into root motion, method calls and bone
 * transforms. OnCreate builds the player, the scratch pose, the written_ mask and the bone
 * objects; if loading fails, player_ stays null, and the parameter calls and OnEnable test for
 * that. Once enabled, the animator is stepped by its system through RunFrame. BodyAim components
 * register through AddAim, which widens written_ so that the bones they bend are written too.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/BodyAim.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/PoseMath.h"
#include "engine/animation/RootMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      applyRootMotion(other.applyRootMotion),
      speed(other.speed),
      eventsNeedReceiver(other.eventsNeedReceiver) {}

Animator::~Animator() = default;

void Animator::Register(TypeRegistry& registry) {
  registry.Component<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("speed", &Animator::speed)
      .Field("eventsNeedReceiver", &Animator::eventsNeedReceiver)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName)
      .Method("ShowPart", &Animator::ShowPart)
      .Method("HidePart", &Animator::HidePart);
}

// A key is kept for the life of the animator, so a second call with it stays silent even if the
// message differs. The list is mutable so that const readers such as GetFloat can warn.
void Animator::WarnOnce(std::string_view key, const std::string& message) const {
  for (const std::string& seen : warned_)
    if (seen == key) return;
  warned_.emplace_back(key);
  LogError(message);
}

// ---- parameters --------------------------------------------------------------------------

bool Animator::Ready() const {
  if (player_) return true;
  WarnOnce("no controller", fmt::format("animator on '{}' has no controller; parameter ignored", gameObject().name()));
  return false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Ready()) player_->SetFloat(name, value);
}
float Animator::GetFloat(std::string_view name) const { return Ready() ? player_->GetFloat(name) : 0.0f; }
void Animator::SetBool(std::string_view name, bool value) {
  if (Ready()) player_->SetBool(name, value);
}
bool Animator::GetBool(std::string_view name) const { return Ready() && player_->GetBool(name); }
void Animator::SetTrigger(std::string_view name) {
  if (Ready()) player_->SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
  if (Ready()) player_->ResetTrigger(name);
}
bool Animator::IsTriggerSet(std::string_view name) const { return Ready() && player_->IsTriggerSet(name); }

// ---- model and bones ---------------------------------------------------------------------

const Model* Animator::model() const { return player_ ? player_->controller().model.get() : nullptr; }

Transform* Animator::bone(int index) const {
  if (index < 0 || index >= static_cast<int>(bones_.size())) return nullptr;
  return bones_[static_cast<std::size_t>(index)].get();
}

Transform* Animator::FindBone(std::string_view name) const {
  const Model* m = model();
  if (!m) return nullptr;
  const std::optional<int> index = m->FindBone(name);
  return index ? bone(*index) : nullptr;
}

void Animator::SetPartVisible(std::string_view part, bool visible) {
  const Model* m = model();
  const std::optional<int> index = m ? m->FindPart(part) : std::nullopt;
  if (!index) {
    WarnOnce(part, fmt::format("animator on '{}': the model has no part '{}'", gameObject().name(), part));
    return;
  }
  partVisible_[static_cast<std::size_t>(*index)] = visible;
}

// Also false for an index out of range, and for an animator that loaded no model, whose list is
// empty.
bool Animator::IsPartVisible(int part) const {
  return part >= 0 && part < static_cast<int>(partVisible_.size()) && partVisible_[static_cast<std::size_t>(part)];
}

// Needs player_ to be set, since model() is dereferenced unchecked. A parent must come before its
// children in the model's bone list, because bones_[def.parent] has to be filled by the time the
// child is placed under it.
void Animator::BindBones() {
  const Model& m = *model();
  bones_.assign(m.bones.size(), Ref<Transform>());
  for (std::size_t b = 0; b < m.bones.size(); ++b) {
    const Bone& def = m.bones[b];
    Transform* parent = def.parent < 0 ? &transform() : bones_[static_cast<std::size_t>(def.parent)].get();
    if (!parent) continue;  // only if a bone object vanished mid-creation
    // Only direct children of the parent are searched, and the first one with the bone's name is
    // used.
    Transform* existing = nullptr;
    for (int c = 0; c < parent->childCount() && !existing; ++c)
      if (parent->GetChild(c)->gameObject().name() == def.name) existing = parent->GetChild(c);
    Transform& t = existing ? *existing : world().CreateObject(def.name, &parent->gameObject()).transform();
    // Reused objects are put in the rest pose too, which replaces whatever local pose they had.
    t.SetLocalPosition(def.rest.position);
    t.SetLocalRotation(def.rest.rotation);
    t.SetLocalScale(def.rest.scale);
    bones_[b].Reset(&t);
  }
}

// ---- lifecycle ---------------------------------------------------------------------------

void Animator::OnCreate() {
  system_ = AnimationSystem::Of(world());
  if (!system_) {
    WarnOnce("system", fmt::format("animator on '{}': this world has no animation system", gameObject().name()));
    return;
  }
  const LoadResult<Controller> loaded = system_->library().LoadController(controller);
  if (!loaded.ok()) {
    std::string problems = loaded.errors.ToString();
    if (!problems.empty()) problems.pop_back();  // the last line's break: the warning ends the line
    WarnOnce("load", fmt::format("animator on '{}': cannot load controller '{}'\n{}", gameObject().name(), controller,
                                 problems));
    return;
  }
  // From here on model() is non-null, which the lines below and BindBones depend on.
  player_ = std::make_unique<AnimationPlayer>(loaded.value);
  const Model& m = *model();
  pose_ = m.RestPose();
  // One flag per bone, as WriteBones reads it by bone index. It is a copy, so aims can add flags
  // without changing the controller's own list.
  written_ = player_->controller().animatedBones;
  partVisible_.assign(m.parts.size(), true);
  BindBones();
}

// An animator whose controller failed to load never joins the walk, so RunFrame can use player_
// unchecked.
void Animator::OnEnable() {
  if (system_ && player_) system_->Add(*this);
}

void Animator::OnDisable() {
  if (system_) system_->Remove(*this);
}

void Animator::OnDestroyed() {
  if (system_) system_->Remove(*this);
  // The solvers were built from this animator's model, so they are dropped along with it.
  for (BodyAim* aim : aims_) aim->solvers_.clear();
  aims_.clear();
}

// Aims bend the pose in the order they register, each starting from what the one before left. The
// aim's chains must be bound before this call, because their bones are flagged here.
void Animator::AddAim(BodyAim& aim) {
  if (std::find(aims_.begin(), aims_.end(), &aim) == aims_.end()) aims_.push_back(&aim);
  for (const AimChain* chain : aim.boundChains_)
    for (const AimChainLink& link : chain->links) written_[static_cast<std::size_t>(link.bone)] = true;
}

void Animator::RemoveAim(BodyAim& aim) {
  aims_.erase(std::remove(aims_.begin(), aims_.end(), &aim), aims_.end());
  // Bones only that aim bent go back to keeping whatever pose they have.
  written_ = player_->controller().animatedBones;
  // The mask is rebuilt from the remaining aims, not just cleared for the removed one, because two
  // aims may bend the same bone.
  for (BodyAim* other : aims_)
    for (const AimChain* chain : other->boundChains_)
      for (const AimChainLink& link : chain->links) written_[static_cast<std::size_t>(link.bone)] = true;
}

// ---- the frame ---------------------------------------------------------------------------

void Animator::RunFrame(float frameDelta) {
  deltaTime_ = frameDelta;
  events_.Clear();
  // A negative speed counts as 0, so time never runs backwards. Events met in this step are only
  // collected here; they fire after root motion has been delivered.
  const RootMotion motion = player_->Advance(frameDelta * std::max(speed, 0.0f), events_);
  Transform& t = transform();
  const WorldRootMotion world = ToWorld(motion, t.rotation(), t.lossyScale().x, frameDelta);
  deltaPosition_ = world.deltaPosition;
  angularVelocity_ = world.angularVelocity;
  DeliverRootMotion();
  FireEvents();
  // An event may have switched this animator off; it then leaves its pose as it was.
  if (!isActiveAndEnabled() || destroyPending()) return;
  player_->Evaluate(pose_);
  // Aims get the plain frame delta, so their fades do not change pace with `speed`.
  for (BodyAim* aim : aims_) aim->Apply(*this, pose_, frameDelta);
  WriteBones();
}

void Animator::DeliverRootMotion() {
  bool handled = false;
  const auto& components = gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c == this || c->destroyPending() || !c->isActiveAndEnabled() || !c->HandlesRootMotion()) continue;
    // A handler that has not started yet still counts, so the animator does not move the object
    // itself for the frames before that component takes over.
    handled = true;
    if (c->started()) c->OnRootMotion();  // like every update hook, never before its start
  }
  if (handled || !applyRootMotion) return;
  Transform& t = transform();
  // The delta goes on the left because it is a turn about world axes. Normalizing keeps rounding
  // errors from building up over many frames.
  t.SetPositionAndRotation(t.position() + deltaPosition_, glm::normalize(deltaRotation() * t.rotation()));
}

Quat Animator::deltaRotation() const { return QuatFromRotationVector(glm::radians(angularVelocity_) * deltaTime_); }

void Animator::FireEvents() {
  for (const FiredEvent& fired : events_.events()) {
    // Checked before each event, since a method called by an earlier one may deactivate or destroy
    // the object; the remaining events are then skipped. Switching off only this component does
    // not stop them, and RunFrame tests for that afterwards.
    if (!gameObject().activeInHierarchy() || destroyPending()) return;
    world().SendMessage(gameObject(), fired.event->method, MethodArg{}, eventsNeedReceiver);
  }
  if (events_.dropped() > 0)
    WarnOnce("dropped", fmt::format("animator on '{}': more than {} events in one frame; the rest were dropped",
                                    gameObject().name(), AnimationEventBuffer::kCapacity));
}

void Animator::WriteBones() {
  for (std::size_t b = 0; b < bones_.size(); ++b) {
    if (!written_[b]) continue;
    Transform* t = bones_[b].get();
    if (!t) continue;
    t->SetLocalPosition(pose_[b].position);
    t->SetLocalRotation(pose_[b].rotation);
    t->SetLocalScale(pose_[b].scale);
  }
}

}  // namespace engine
