#pragma once
// Animator: plays an animation controller on its object. The controller's model becomes a tree
// of bone objects under the animator's object (one child object per root bone, named after the
// bones); the animator writes the bones' local poses every frame, so anything parented to a bone
// object (a weapon, a muzzle marker) follows the animation. Existing children whose names and
// nesting match the bones are used as the bones (templates may list the bones they need to
// reference); missing ones are made when the animator is created.
//
// Each frame, at the animation point (see AnimationSystem), in this order:
//  1. advance the controller by the frame's scaled delta × `speed` (at most one transition);
//  2. root motion: deltaPosition() and angularVelocity() are set, then OnRootMotion runs on
//     every active, enabled, started component of this object whose HandlesRootMotion() is
//     true; when there is no such component (started or not) and `applyRootMotion` is set, the
//     animator moves and turns its own object;
//  3. animation events call their method by name on this object's components (SendMessage;
//     a missing receiver logs one error line per call unless `eventsNeedReceiver` is off);
//  4. the pose is evaluated and the aim solvers registered with this animator (BodyAim) bend it;
//  5. bones keyed by the controller or bent by an aim solver are written; other bone objects
//     keep whatever pose they have (so a bone object may be moved or re-parented by game code).
// Parameters: see AnimationPlayer (unknown names are logged once and ignored). Without a
// loaded controller (bad path, no AnimationSystem) the animator logs once and does nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventBuffer.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/BonePose.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class BodyAim;
class AnimationSystem;
class TypeRegistry;

class Animator : public Component {
 public:
  std::string controller;       // content path of the controller record
  bool applyRootMotion = true;  // move the object itself when no component handles root motion
  float speed = 1.0f;           // playback rate multiplier [Limit: >= 0]
  // Off: an event that no component of the object receives is dropped without a log line
  // (a body shown without the game code its clips' events are meant for).
  bool eventsNeedReceiver = true;

  Animator() = default;
  // Copies the settings only; the copy loads its own controller when it is created.
  Animator(const Animator& other);
  ~Animator() override;

  static void Register(TypeRegistry& registry);

  // ---- Parameters (see AnimationPlayer) ----
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // By-name forms (content bindings): SetTrigger / ResetTrigger with the parameter name.
  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void ResetTriggerByName(std::string name) { ResetTrigger(name); }

  // ---- Root motion of the last evaluated frame (read in OnRootMotion) ----
  // World-space displacement of the frame, world units.
  Vec3 deltaPosition() const { return deltaPosition_; }
  // World-space angular velocity of the frame, degrees per second about world axes (positive y
  // turns toward the right). The frame's turn is angularVelocity() × deltaTime() degrees, the
  // same total over a second at any frame rate; deltaRotation() gives it as a rotation.
  Vec3 angularVelocity() const { return angularVelocity_; }
  // The frame's world-space rotation change (apply as deltaRotation() * rotation).
  Quat deltaRotation() const;
  // The frame time the motion covers, seconds (scaled, times `speed`).
  float deltaTime() const { return deltaTime_; }

  // ---- Model and bones ----
  bool loaded() const { return player_ != nullptr; }
  // The playing controller, or null before creation / when it failed to load.
  AnimationPlayer* player() { return player_.get(); }
  const Model* model() const;
  int boneCount() const { return static_cast<int>(bones_.size()); }
  // The object of bone `index` (model bone order), or null if it was destroyed.
  Transform* bone(int index) const;
  // The object of the bone named `name`, or null.
  Transform* FindBone(std::string_view name) const;
  // Parts shown by renderers; all are visible at first. Unknown part names log once.
  void SetPartVisible(std::string_view part, bool visible);
  bool IsPartVisible(int part) const;
  void ShowPart(std::string part) { SetPartVisible(part, true); }
  void HidePart(std::string part) { SetPartVisible(part, false); }

  // Creation: loads the controller through the world's AnimationSystem and binds or makes the
  // bone objects (rest pose).
  void OnCreate() override;
  // Enable / disable: joins / leaves the frame's animation point.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  friend class AnimationSystem;
  friend class BodyAim;

  void RunFrame(float frameDelta);
  void DeliverRootMotion();
  void FireEvents();
  void WriteBones();
  void AddAim(BodyAim& aim);
  void RemoveAim(BodyAim& aim);
  void BindBones();
  bool Ready() const;  // has a controller; warns once when not
  void WarnOnce(std::string_view key, const std::string& message) const;

  AnimationSystem* system_ = nullptr;
  std::unique_ptr<AnimationPlayer> player_;
  std::vector<Ref<Transform>> bones_;  // model bone order
  std::vector<BonePose> pose_;         // scratch: the evaluated local pose
  std::vector<bool> written_;          // bones written each frame (animated or aimed)
  std::vector<bool> partVisible_;
  std::vector<BodyAim*> aims_;  // in the order they registered
  AnimationEventBuffer events_;
  Vec3 deltaPosition_{0.0f};
  Vec3 angularVelocity_{0.0f};
  float deltaTime_ = 0.0f;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
