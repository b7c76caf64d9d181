#include "engine/physics/BulletContext.h"

#include "engine/physics/ColliderRecord.h"

namespace engine {
namespace {

const ColliderRecord* RecordOf(const btBroadphaseProxy* proxy) {
  return ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace

class BulletContext::PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const BulletContext& context) : context_(context) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const ColliderRecord* a = RecordOf(proxy0);
    const ColliderRecord* b = RecordOf(proxy1);
    if (a == nullptr || b == nullptr) return false;
    if (!context_.LayersCollide(a->layer, b->layer)) return false;
    if (a->trigger || b->trigger) {
      if (a->trigger && b->trigger) return false;
      const ColliderRecord* other = a->trigger ? b : a;
      return other->kind == ColliderKind::Body || other->kind == ColliderKind::Character;
    }
    if (a->kind == ColliderKind::Character || b->kind == ColliderKind::Character) return false;
    return a->kind == ColliderKind::Body || b->kind == ColliderKind::Body;
  }

 private:
  const BulletContext& context_;
};

// Keeps trigger pairs out of the narrow phase: their overlaps are tested once per step by the
// trigger bookkeeping, and they must never produce contact forces.
class BulletContext::Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (ColliderRecord::Of(a)->trigger || ColliderRecord::Of(b)->trigger) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

BulletContext::BulletContext() {
  collisions_.fill(~0u);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders refresh their bounds when moved; only awake bodies need it every step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(btVector3(0, -9.81f, 0));
}

BulletContext::~BulletContext() {
  // Objects still in the world belong to their records, which the owner removes first.
  world_.reset();
}

}  // namespace engine
