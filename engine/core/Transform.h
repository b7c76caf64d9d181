#pragma once
// Transform: an object's pose relative to its parent (local) and to the world. Every object has
// exactly one; it lives and dies with its object. Positions in world units, rotations as
// quaternions or Euler degrees (roll z, then pitch x, then yaw y).
//
// The world pose is cached: a change to the local pose, to an ancestor's, or of the parent marks
// this transform and every descendant stale, and the next world read recomputes it from the
// parent's (itself cached). Reading a world pose that has not changed is a load. Main thread only:
// the world getters fill the cache, so they are not safe to call from other threads.
#include <cstdint>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform : public Trackable {
 public:
  explicit Transform(GameObject& object) : object_(&object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  // The first direct child named `name`; "a/b" walks a path of children.
  Transform* Find(std::string_view path) const;
  Transform& root();

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(const Quat& rotation);
  void SetLocalScale(const Vec3& scale);
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  Vec3 position() const {
    Resolve();
    return worldPosition_;
  }
  Quat rotation() const {
    Resolve();
    return worldRotation_;
  }
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 lossyScale() const {
    Resolve();
    return worldScale_;
  }
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  // Turns so forward points at `target`, with up as close to `worldUp` as possible.
  void LookAt(const Vec3& target, const Vec3& worldUp = kUp);
  // Rotates by Euler degrees about the object's own axes (Self) or the world's (World).
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  // Rotates about the object's own up axis by `degrees`.
  void RotateAboutUp(float degrees) { Rotate(Vec3(0.0f, degrees, 0.0f), Space::Self); }
  void Translate(const Vec3& delta, Space space = Space::Self);

  // The cached world matrix: a load unless this transform or an ancestor changed since the last read.
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  // Reparents (nullptr: to the scene root). With keepWorldPose the world pose is unchanged,
  // otherwise the local pose is kept.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  // Increases whenever this transform's local pose changes (not an ancestor's).
  std::uint64_t localVersion() const { return version_; }
  // Changes whenever this transform's world pose may have changed (own, an ancestor's,
  // reparenting). Each recomputed world pose takes a new number from one counter shared by
  // every transform, so two different poses never carry the same version.
  std::uint64_t worldVersion() const;

  // Adds `watcher` (not owned; at most once) to the ones told of this transform's changes, and
  // brings the world pose up to date so that the next change is reported. Remove it before it
  // goes; a transform drops its watchers unannounced when it is destroyed.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  friend class World;
  friend class GameObject;
  void MarkDeadPublic() { MarkDead(); }
  // Marks this transform's world pose stale, with every descendant's, telling the watchers of
  // each one that was up to date. A stale transform's descendants are all stale already.
  void MarkWorldStale();
  // Tells the watchers without making the pose stale (the object's layer changed).
  void TellWatchers() const;
  // Recomputes the cached world pose (parent first) when it is stale.
  void Resolve() const {
    if (worldStale_) Recompute();
  }
  void Recompute() const;

  GameObject* object_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t version_ = 1;
  // World pose cache, valid while !worldStale_.
  mutable bool worldStale_ = true;
  mutable std::uint64_t worldVersion_ = 0;
  mutable Mat4 world_{1.0f};
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldScale_{1.0f};
  TransformWatcher* watchers_ = nullptr;  // intrusive list through TransformWatcher::nextWatcher_
};

}  // namespace engine
