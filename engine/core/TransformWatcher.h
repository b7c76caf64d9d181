#pragma once
// TransformWatcher: told when a watched Transform's world pose may have changed (its own local
// pose, an ancestor's, or its parent changed) or its object's layer changed, so a system can keep
// a list of what moved instead of polling every transform. A change is reported once: further
// changes are not reported again until someone has read the transform's world pose (or world
// version) since. Called inside the change; it must not change any transform.
namespace engine {

class Transform;

class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) {}
  TransformWatcher& operator=(const TransformWatcher&) { return *this; }
  virtual ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;  // the next watcher of the same transform
};

}  // namespace engine
