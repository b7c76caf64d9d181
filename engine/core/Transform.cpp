/*
 * Turns local poses into cached world poses and back. The local setters store a value, raise the
 * local version and mark the subtree stale; the world getters then resolve on demand, pulling each
 * stale ancestor up to date first. The world setters convert their argument into the parent's
 * space and finish in the local setters, so changes follow one path. The hierarchy itself belongs
 * to the game object, which is asked for parent and children each time.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Numbers the recomputed world poses of every transform; 0 is never handed out.
std::uint64_t g_worldPoseCount = 0;

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = object_->parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(object_->children().size()); }

// An index outside the child list, negative ones included, gives nullptr.
Transform* Transform::GetChild(int index) const {
  const auto& children = object_->children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->transform();
}

// Consumes one path segment per pass. An empty path returns this transform itself, a missing
// segment returns nullptr, and a trailing slash changes nothing: "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->object_->children())
      if (child->name() == name) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  ++version_;
  MarkWorldStale();
}
void Transform::SetLocalRotation(const Quat& rotation) {
  // Recompute builds a matrix from this quaternion, and only a unit quaternion gives a pure
  // rotation there.
  localRotation_ = glm::normalize(rotation);
  ++version_;
  MarkWorldStale();
}
void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  ++version_;
  MarkWorldStale();
}

// Stopping at a stale transform is enough: its descendants went stale with it (recomputing a
// transform recomputes its ancestors first, so none of them can be up to date below it).
void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  TellWatchers();
  for (const auto& child : object_->children()) child->transform().MarkWorldStale();
}

void Transform::TellWatchers() const {
  for (TransformWatcher* w = watchers_; w != nullptr;) {
    // Read before the call, because a watcher that removes itself inside the callback has its link
    // cleared.
    TransformWatcher* next = w->nextWatcher_;
    w->OnTransformChanged();
    w = next;
  }
}

// The same products, in the same order, as composing translate * rotate * scale matrices from
// the root down. The local matrix is built directly: its columns are the rotation's scaled by
// the scale and the position, which is what the three-matrix product gives, value for value.
void Transform::Recompute() const {
  const Mat4 rotation = glm::mat4_cast(localRotation_);
  const Mat4 local(rotation[0] * localScale_.x, rotation[1] * localScale_.y, rotation[2] * localScale_.z,
                   Vec4(localPosition_, 1.0f));
  if (const Transform* p = parent()) {
    p->Resolve();
    world_ = p->world_ * local;
    // A parent at x = 10 with scale 2 puts a child with local x = 1 at world x = 12.
    worldPosition_ = Vec3(p->world_ * Vec4(localPosition_, 1.0f));
    worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // Numbered per recompute, not per change: several changes between two reads take one new number.
  worldVersion_ = ++g_worldPoseCount;
  worldStale_ = false;
}

const Mat4& Transform::localToWorld() const {
  Resolve();
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// Needs a parent matrix that can be inverted, so no zero scale among the ancestors.
void Transform::SetPosition(const Vec3& position) {
  Transform* p = parent();
  SetLocalPosition(p ? Vec3(p->worldToLocal() * Vec4(position, 1.0f)) : position);
}

// World rotation is parent times local, so local is the parent's inverse times world: under a
// parent yawed 30 degrees, a requested yaw of 90 is stored as 60.
void Transform::SetRotation(const Quat& rotation) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 direction = target - position();
  // Compares the squared length, so a target closer than about 1e-6 units gives no usable
  // direction and the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  Quat delta = EulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * delta);
  else SetRotation(delta * rotation());
}

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

// The world pose is read before reparenting, since afterwards the getters would resolve against
// the new parent.
void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  Vec3 worldPosition = position();
  Quat worldRotation = rotation();
  Vec3 worldScale = lossyScale();
  if (!object_->Reparent(newParent ? &newParent->gameObject() : nullptr)) return;
  if (keepWorldPose) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Transform* p = parent();
    Vec3 parentScale = p ? p->lossyScale() : Vec3(1.0f);
    // The floor avoids dividing by zero, and the tiny offset gives a zero parent scale a positive
    // sign. World scale 6 under parent scale -2 becomes 6 / 2 * -1 = -3.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale + Vec3(1e-12f)));
  } else {
    // The local values are the same but now relative to another parent, so the local version moves
    // too.
    ++version_;
  }
}

int Transform::siblingIndex() const { return object_->siblingIndex(); }
void Transform::SetSiblingIndex(int index) { object_->SetSiblingIndex(index); }

std::uint64_t Transform::worldVersion() const {
  Resolve();
  return worldVersion_;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_)
    if (w == &watcher) return;
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
  // A stale transform returns early from MarkWorldStale, which would swallow the first change.
  Resolve();
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  // Walks the links rather than the nodes, so the head needs no special case.
  for (TransformWatcher** link = &watchers_; *link != nullptr; link = &(*link)->nextWatcher_) {
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}

}  // namespace engine
