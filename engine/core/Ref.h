#pragma once
// Ref<T>: a reference to a scene object or component that reads as empty once its target has
// been destroyed (deferred destruction empties it at the end of the frame; a replacing scene
// load empties it at once). An inactive or disabled target is not empty. Every cached pointer to
// another object in game code is a Ref.
#include <memory>
#include <type_traits>

namespace engine {

// Shared liveness flag of one object or component; outlives its owner while Refs hold it.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at (GameObject and Component).
class Trackable {
 public:
  virtual ~Trackable() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  bool alive() const { return token_->alive; }

 protected:
  Trackable() = default;
  // A copy is a new thing with its own life.
  Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.target_), token_(other.token_) {}

  // The target, or nullptr once it has been destroyed.
  T* get() const { return target_ && token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Reset(T* target = nullptr) {
    target_ = target;
    token_.reset();
    if (!target) return;
    const Trackable* trackable;
    if constexpr (std::is_base_of_v<Trackable, T>) {
      trackable = target;
    } else {
      trackable = dynamic_cast<const Trackable*>(target);
    }
    if (trackable) token_ = trackable->lifeToken();
    else target_ = nullptr;  // Only tracked things can be referenced.
  }

  // Raw pointer even if dead; for identity comparisons and remapping only.
  T* raw() const { return target_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <typename U>
  friend class Ref;
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
