/*
 * Reuses copies of template objects instead of creating and destroying them each time. Copies are
 * kept in one bucket per template id, and templateOf_ leads from a copy's id back to its bucket,
 * so the two maps must change together. Spawn takes an idle copy or makes a new one; GiveBack
 * marks it idle and parks it under an inactive holder object. WarmUp fills a bucket with idle
 * copies ahead of use.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void ObjectPool::Register(TypeRegistry& registry) {
  registry.Record<PoolWarmUp>("PoolWarmUp").Field("prefab", &PoolWarmUp::prefab).Field("count", &PoolWarmUp::count);
  registry.Component<ObjectPool>("ObjectPool").Field("warmUp", &ObjectPool::warmUp);
}

// Makes the pool on first use if the world has none, on an object marked persistent.
ObjectPool& ObjectPool::Get(World& world) {
  if (ObjectPool* pool = world.FindFirst<ObjectPool>()) return *pool;
  GameObject& object = world.CreateObject("ObjectPool");
  world.MarkPersistent(object);
  return object.AddComponent<ObjectPool>();
}

// A holder that is gone or about to be destroyed is replaced, so copies are not parked under a
// dying parent.
GameObject& ObjectPool::Holder() {
  GameObject* holder = holder_.get();
  if (!holder || holder->destroyPending()) {
    holder = &world().CreateObject("ObjectPool idle copies");
    holder->SetActive(false);
    holder_ = holder;
  }
  return *holder;
}

// Null means the object is not a copy this pool tracks. The result points into the bucket's list,
// so it must not be kept across a change to that list.
ObjectPool::Copy* ObjectPool::FindCopy(const GameObject& copy) {
  auto owner = templateOf_.find(copy.instanceId());
  if (owner == templateOf_.end()) return nullptr;
  auto bucket = buckets_.find(owner->second);
  if (bucket == buckets_.end()) return nullptr;
  for (Copy& entry : bucket->second.copies)
    if (entry.id == copy.instanceId()) return &entry;
  return nullptr;
}

void ObjectPool::Park(GameObject& copy) {
  copy.SetActive(false);  // disable hooks now; it is inactive before it moves
  copy.transform().SetParent(&Holder().transform(), false);
  world().ResetStarted(copy);
}

GameObject* ObjectPool::Spawn(const GameObject& templ, const Pose& pose, GameObject* parent) {
  if (!templ.alive()) return nullptr;
  if (parent && parent->destroyPending()) parent = nullptr;
  Bucket& bucket = buckets_[templ.instanceId()];
  for (Copy& entry : bucket.copies) {
    GameObject* copy = entry.object.get();
    if (!entry.idle || !copy || copy->destroyPending()) continue;
    // Taken before SetActive runs any hooks, so a hook that spawns from the same template cannot
    // get this copy too.
    entry.idle = false;
    // Placed like a fresh spawn before it becomes active, so its hooks see the final pose.
    Transform& transform = copy->transform();
    transform.SetParent(parent ? &parent->transform() : nullptr, false);
    // The pose carries no scale, so the template's is put back; otherwise a scale changed during
    // the last use would remain.
    transform.SetLocalScale(templ.transform().localScale());
    transform.SetPositionAndRotation(pose.position, pose.rotation);
    copy->SetActive(templ.activeSelf());  // as a fresh copy of the template would be
    return copy;
  }
  // No idle copy: drop the entries of destroyed copies, then make a new one.
  std::erase_if(bucket.copies, [this](const Copy& entry) {
    // The id mapping goes along with the entry, so templateOf_ does not keep ids of vanished
    // copies.
    if (entry.object) return false;
    templateOf_.erase(entry.id);
    return true;
  });
  GameObject* copy = world().Spawn(templ, pose, parent);
  if (!copy) return nullptr;
  bucket.copies.push_back(Copy{copy, copy->instanceId(), false});
  templateOf_[copy->instanceId()] = templ.instanceId();
  return copy;
}

// Spawns the template's whole tree and returns the matching component in the copy. To return the
// copy later, pass its root to GiveBack: only root ids are tracked, so a child would count as
// foreign and be destroyed.
Component* ObjectPool::SpawnComponent(const Component& templateComponent, const Pose& pose, GameObject* parent) {
  // The component's place in its template tree: child indices from the root, then its index
  // among the object's components.
  const GameObject* object = &templateComponent.gameObject();
  int componentIndex = 0;
  for (const auto& c : object->components()) {
    if (c.get() == &templateComponent) break;
    if (!c->destroyPending()) ++componentIndex;
  }
  // Steps are stored from the object upwards: for child 0 of the root's child 2, path is {0, 2}.
  // The loop below reads it backwards, taking child 2 and then child 0.
  int depth = 0;
  int path[32];
  const GameObject* root = object;
  for (; root->parent() && depth < 32; root = root->parent()) path[depth++] = root->transform().siblingIndex();
  GameObject* target = Spawn(*root, pose, parent);
  for (int i = depth - 1; i >= 0 && target; --i) {
    const auto& children = target->children();
    target = static_cast<std::size_t>(path[i]) < children.size() ? children[path[i]].get() : nullptr;
  }
  if (!target) return nullptr;
  // Components awaiting destruction are skipped here just as in the template count, so both
  // indices mean the same place.
  int index = 0;
  for (const auto& c : target->components()) {
    if (c->destroyPending()) continue;
    if (index++ == componentIndex) return c.get();
  }
  return nullptr;
}

void ObjectPool::GiveBack(GameObject* copy) {
  if (!copy || !copy->alive() || copy->destroyPending()) return;
  Copy* entry = FindCopy(*copy);
  if (!entry) {
    Logf("ObjectPool: \"{}\" was not made by this pool; destroying it instead", copy->name());
    world().Destroy(copy);
    return;
  }
  if (entry->idle) return;
  // Set before Park, which runs the disable hooks: a hook that gives the same copy back again
  // stops at the check above.
  entry->idle = true;
  Park(*copy);
}

// Adds `count` copies on top of those already in the bucket; zero or less adds none.
void ObjectPool::WarmUp(const GameObject& templ, int count) {
  if (!templ.alive()) return;
  Bucket& bucket = buckets_[templ.instanceId()];
  for (int i = 0; i < count; ++i) {
    // Spawned straight under the inactive holder: no hook runs until the copy is first used.
    GameObject* copy = world().Spawn(templ, std::nullopt, &Holder());
    if (!copy) return;
    // Its own flag must be off as well. Otherwise the copy would become active as soon as Spawn
    // moves it out of the holder, before its scale and pose are set.
    copy->SetActive(false);
    bucket.copies.push_back(Copy{copy, copy->instanceId(), true});
    templateOf_[copy->instanceId()] = templ.instanceId();
  }
}

int ObjectPool::IdleCount(const GameObject& templ) const {
  auto bucket = buckets_.find(templ.instanceId());
  if (bucket == buckets_.end()) return 0;
  int count = 0;
  for (const Copy& entry : bucket->second.copies) count += entry.idle && entry.object ? 1 : 0;
  return count;
}

// A copy awaiting destruction no longer counts as in use, even while its entry is still listed.
int ObjectPool::InUseCount(const GameObject& templ) const {
  auto bucket = buckets_.find(templ.instanceId());
  if (bucket == buckets_.end()) return 0;
  int count = 0;
  for (const Copy& entry : bucket->second.copies) {
    const GameObject* copy = entry.object.get();
    count += !entry.idle && copy && !copy->destroyPending() ? 1 : 0;
  }
  return count;
}

// An entry without a template is logged and skipped, and the remaining ones are still warmed up.
void ObjectPool::OnStart() {
  for (std::size_t i = 0; i < warmUp.size(); ++i) {
    const PoolWarmUp& entry = warmUp[i];
    if (!entry.prefab) {
      Logf("ObjectPool on \"{}\": warmUp[{}] names no template", gameObject().name(), i);
      continue;
    }
    WarmUp(*entry.prefab, entry.count);
  }
}

// Copies in use are not destroyed here, only forgotten along with their buckets.
void ObjectPool::OnDestroyed() {
  if (GameObject* holder = holder_.get()) world().Destroy(holder);
  buckets_.clear();
  templateOf_.clear();
}

}  // namespace engine
