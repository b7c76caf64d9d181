#pragma once
// Collider: the base of every component that puts its object into the physics world. While the
// component is enabled on an active object it has a collider in the world's PhysicsSystem,
// placed by the object's transform (position, rotation, lossy scale) on the object's layer, and
// kept in step with them before every query and physics step (only colliders whose transform or
// layer changed since the last sync are pushed again). Disabling, deactivation and
// destruction remove it at once, with no trigger exit. With an enabled RigidBody on the same
// object it is a dynamic body. Settings changed after enabling take effect at Refresh().
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderId.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

class PhysicsSystem;
class PhysicsWorld;
class TypeRegistry;

class Collider : public Component, private TransformWatcher {
 public:
  bool isTrigger = false;  // reports overlaps through trigger hooks and never blocks
  Vec3 center{0.0f};       // shape centre in the object's local frame

  static void Register(TypeRegistry& registry);

  // The collider in the physics world, or the empty handle while unbound.
  ColliderId handle() const { return binding_.id; }
  bool bound() const { return !binding_.id.IsEmpty(); }
  // The system this collider is in, or null while unbound.
  PhysicsSystem* system() const { return binding_.system; }
  // True while bound as a dynamic body (an enabled RigidBody on the object).
  bool isBody() const { return bound() && binding_.body; }
  // Rebuilds the collider from the current settings (shape, trigger flag, rigid body).
  void Refresh();
  // Solid and without an enabled RigidBody: geometry that stays where its transform puts it.
  bool IsStaticSolid() const;
  // The first setting the physics world would refuse when creating this collider (the same
  // check), or nullopt. Content loading checks every collider with it.
  virtual std::optional<DescProblem> CheckSettings() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in the object's unscaled local frame, centre excluded (the base adds `center`).
  virtual ShapeDesc Shape() const = 0;
  // Creates this collider's physics counterpart at `pose`; characters override it.
  virtual std::optional<ColliderId> Create(PhysicsWorld& physics, const PhysicsPose& pose);
  PhysicsPose CurrentPose() const;
  // After the physics world moved this collider itself (a character move): places the
  // transform there and remembers it as already pushed.
  void AdoptPhysicsPosition();

 private:
  friend class PhysicsSystem;

  // Runtime link to the physics world; copies (template spawns) start unbound.
  struct Binding {
    Binding() = default;
    Binding(const Binding&) {}
    Binding& operator=(const Binding&) { return *this; }
    void Reset() {
      system = nullptr;
      id = {};
      version = 0;
      layer = -1;
      body = false;
      queued = false;
      index = 0;
      pulledPosition = Vec3(0.0f);
      pulledRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    PhysicsSystem* system = nullptr;
    ColliderId id;
    std::uint64_t version = 0;  // transform world version last pushed to the physics world
    int layer = -1;             // object layer last pushed
    bool body = false;          // created with a rigid body
    bool queued = false;        // in the system's list of colliders to sync
    std::size_t index = 0;      // position in the system's collider list
    Vec3 pulledPosition{0.0f};  // body pose last written to the transform
    Quat pulledRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void Bind();
  void Unbind();
  // Pushes a changed transform or layer to the physics world.
  void PushPose();
  // Writes the simulated pose of a body to the transform.
  void PullPose();
  // Called when the system goes away first.
  void Forget();
  // The transform moved or the layer changed: queues this collider for the next sync.
  void OnTransformChanged() override;

  Binding binding_;
};

}  // namespace engine
