#pragma once
// Internal to the physics module: the Bullet world and the rules deciding which collider
// pairs Bullet examines. Pairs reach the broadphase pair cache only when their layers
// collide and they matter: a trigger with a body or capsule (overlap bookkeeping), or a
// body with anything but a trigger or capsule (contacts). Trigger pairs never get contacts.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class BulletContext {
 public:
  BulletContext();
  ~BulletContext();
  BulletContext(const BulletContext&) = delete;
  BulletContext& operator=(const BulletContext&) = delete;

  btDiscreteDynamicsWorld& World() { return *world_; }
  btBroadphaseInterface& Broadphase() { return *broadphase_; }

  // Row n: bit m set when layer n collides with layer m. Takes effect for new pairs; the
  // caller re-inserts existing objects to re-filter them.
  void SetLayerCollisions(const std::array<std::uint32_t, 32>& rows) { collisions_ = rows; }
  bool LayersCollide(int a, int b) const { return ((collisions_[a] >> b) & 1u) != 0; }

 private:
  class PairFilter;
  class Dispatcher;

  std::array<std::uint32_t, 32> collisions_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;
};

}  // namespace engine
