#pragma once
// Transform: an object's pose relative to its parent (local) and to the world. Every object has
// exactly one; it lives and dies with its object. Positions in world units, rotations as
// quaternions or Euler degrees (roll z, then pitch x, then yaw y).
#include <cstdint>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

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

  Vec3 position() const;
  Quat rotation() const;
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;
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

  Mat4 localToWorld() const;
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
  // Changes whenever this transform's world pose may have changed (own, an ancestor's, reparenting).
  std::uint64_t worldVersion() const;

 private:
  friend class World;
  void MarkDeadPublic() { MarkDead(); }
  GameObject* object_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t version_ = 1;
};

}  // namespace engine
