/*
 * Owns the scenes and their object trees, and drives components through their life and through the
 * frame. An activity change collects components in pending lists; when the outermost batch closes,
 * the flush runs their creation hooks, then their enable hooks, and queues them for the start pass
 * of a later step 4. Tick then calls the update hooks of started, enabled components. Destruction
 * is marked at once but carried out at the end of the frame. The flat lists hold raw pointers that
 * are nulled on removal and compacted once nothing walks them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
World* g_current = nullptr;
int g_worlds = 0;  // worlds that exist now

// Lifts a component out of `list` order-preservingly by nulling it; lists are compacted at the
// end of the frame so walks in progress stay valid.
void NullOut(std::vector<Component*>& list, const Component* c) {
  for (Component*& entry : list)
    if (entry == c) entry = nullptr;
}
}  // namespace

World::World(TypeRegistry& registry) : registry_(registry) {
  // Worlds nest like a stack: each remembers the one it replaced and puts it back when destroyed,
  // so they must go in the reverse order of their making.
  previous_ = g_current;
  g_current = this;
  ++g_worlds;
  // Pushed directly and not through CreateScene, which would make it the active scene.
  scenes_.push_back(std::make_unique<Scene>("Persistent", -1));
  persistent_ = scenes_.back().get();
  persistent_->persistent_ = true;
  objects_.reserve(1024);
  components_.reserve(4096);
  startQueue_.reserve(256);
  destroyQueue_.reserve(64);
  destroyComponentQueue_.reserve(64);
}

World::~World() {
  // Everything dies with the world: run the destruction hooks of every scene.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    // Scenes go newest first, so the persistent one, made first, goes last. The root list is read
    // again on each pass because hooks may change it.
    Scene& scene = **it;
    while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
  }
  scenes_.clear();
  if (g_current == this) g_current = previous_;
  // A world made and dropped inside another (a content check) leaves the running game's statics.
  if (--g_worlds == 0) registry_.ResetStatics();
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  Scene& scene = *scenes_.back();
  // The first scene made while none is active becomes the active one.
  if (!activeScene_) activeScene_ = &scene;
  return scene;
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_)
    if (!scene->persistent_ && scene->name_ == name) return scene.get();
  return nullptr;
}

void World::UnloadSceneNow(Scene& scene) {
  if (scene.persistent_) {
    LogError("the persistent scene cannot be unloaded");
    return;
  }
  while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
  // Cleared before the scene is freed so the pointer never dangles. The loop below does not stop
  // at its first match, so the last remaining scene wins: unloading active A out of A, B, C
  // activates C.
  if (activeScene_ == &scene) activeScene_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
  if (!activeScene_)
    for (const auto& s : scenes_)
      if (!s->persistent_) activeScene_ = s.get();
}

// Moves the whole tree, whichever of its objects is passed. Only ownership and the scene pointers
// change, so no hooks run. A tree without a scene, or one already persistent, is left alone.
void World::MarkPersistent(GameObject& object) {
  GameObject& root = object.root();
  if (!root.scene_ || root.scene_ == persistent_) return;
  auto& roots = root.scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == roots.end()) return;
  // Taken out of the list first; erasing the entry while it still owned the root would destroy the
  // tree.
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  persistent_->roots_.push_back(std::move(owned));
  SetScene(root, persistent_);
}

void World::SetScene(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (auto& child : object.children_) SetScene(*child, scene);
}

// ---------------------------------------------------------------- objects

void World::RegisterObject(GameObject& object) { objects_.push_back(&object); }

// Nulls the entry instead of erasing it, so index walks over the list keep their place until
// CompactLists.
void World::UnregisterObject(GameObject& object) {
  for (GameObject*& entry : objects_)
    if (entry == &object) {
      entry = nullptr;
      listsDirty_ = true;
      return;
    }
}

// Objects that are not placed in a scene are left out.
int World::objectCount() const {
  return static_cast<int>(
      std::count_if(objects_.begin(), objects_.end(), [](GameObject* o) { return o && o->scene_ != nullptr; }));
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  Scene* scene = parent ? parent->scene_ : activeScene_;
  // With no parent and no active scene, the scene made here also becomes the active one.
  if (!scene) scene = &CreateScene("Untitled");
  return Adopt(std::move(object), *scene, parent);
}

std::unique_ptr<GameObject> World::CreateDetachedObject(std::string name) {
  return std::make_unique<GameObject>(*this, std::move(name));
}

// Links the object to its parent and scene before refreshing activity, so creation hooks already
// find it in its place. The world pose is marked stale because it may have been computed without
// this parent.
GameObject& World::Adopt(std::unique_ptr<GameObject> object, Scene& scene, GameObject* parent) {
  GameObject& ref = *object;
  ref.parent_ = parent;
  if (parent) parent->children_.push_back(std::move(object));
  else scene.roots_.push_back(std::move(object));
  SetScene(ref, parent ? parent->scene_ : &scene);
  ref.transform().MarkWorldStale();
  RefreshActivity(ref);
  return ref;
}

// On an active object the create and enable hooks run before this returns, unless an outer batch
// is open; then they wait until that one ends.
void World::AttachComponent(GameObject& object, Component& component) {
  if (!object.hierarchyActive_) return;  // created at the object's first activation
  BeginBatch();
  pendingCreate_.push_back(&component);
  pendingEnable_.push_back(&component);
  EndBatch();
}

void World::RefreshActivity(GameObject& root) {
  BeginBatch();
  // A root without a scene counts as inactive, which keeps detached trees from running hooks.
  bool parentActive = root.parent_ ? root.parent_->hierarchyActive_ : root.scene_ != nullptr;
  RefreshActivityRecursive(root, parentActive);
  EndBatch();
}

// Going active only queues components, for the flush to handle; going inactive runs the disable
// hooks right here. An object is active when it is switched on itself, its parent is active and it
// is not being destroyed.
void World::RefreshActivityRecursive(GameObject& object, bool parentActive) {
  const bool now = object.activeSelf_ && parentActive && !object.destroyPending_;
  const bool was = object.hierarchyActive_;
  // Stored before any hook runs, so hooks see the new state.
  object.hierarchyActive_ = now;
  if (now && !was) {
    for (auto& c : object.components_) {
      if (!c->created_) pendingCreate_.push_back(c.get());
      pendingEnable_.push_back(c.get());
    }
  } else if (!now && was) {
    for (auto& c : object.components_) {
      if (c->enabledNotified_) Disable(*c);
      // Routines end when the object goes inactive; disabling just the component does not stop
      // them.
      if (c->created_) routines_.StopAll(*c);
    }
  }
  // Children may be appended by hooks; walk by index.
  for (std::size_t i = 0; i < object.children_.size(); ++i) RefreshActivityRecursive(*object.children_[i], now);
}

// The flag is cleared before the hook, so a hook that leads back here through Reconcile does not
// disable twice.
void World::Disable(Component& component) {
  component.enabledNotified_ = false;
  component.OnDisable();
}

// Compares what the component should be with what it was last told, and calls a hook only on a
// difference, so repeated calls do no harm. A component that is switched off is still created, but
// not enabled or queued for its start.
void World::Reconcile(Component& c) {
  const bool want = c.created_ && c.enabled_ && c.object_->hierarchyActive_ && !c.destroyPending_;
  if (want && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    c.OnEnable();
    QueueStart(c);
  } else if (!want && c.enabledNotified_) {
    Disable(c);
  }
}

// The two flags keep a component from starting twice and from being queued twice.
void World::QueueStart(Component& c) {
  if (c.started_ || c.inStartQueue_) return;
  c.inStartQueue_ = true;
  startQueue_.push_back(&c);
}

void World::EndBatch() {
  // Only the outermost batch flushes; inner ones leave their entries for it.
  if (--batchDepth_ > 0) return;
  FlushBatch();
}

void World::FlushBatch() {
  // Creations of the whole batch first, then enables; hooks may open nested batches, which
  // flush on their own because the depth is zero here.
  if (pendingCreate_.empty() && pendingEnable_.empty()) return;
  // Each nesting level has its own lists, reused by later flushes. They are held by pointer, so
  // the reference below survives when a nested flush grows the vector.
  if (flushLists_.size() <= flushDepth_) flushLists_.push_back(std::make_unique<FlushLists>());
  FlushLists& lists = *flushLists_[flushDepth_];
  ++flushDepth_;
  // Hooks may leave new entries pending, so repeat until both lists stay empty.
  while (!pendingCreate_.empty() || !pendingEnable_.empty()) {
    // Take both lists before any hook runs: a hook that builds objects flushes its own nested
    // batch, which must not see (and drop) this batch's enables. The swaps hand the pending
    // lists this level's emptied storage.
    lists.creations.clear();
    lists.enables.clear();
    lists.creations.swap(pendingCreate_);
    lists.enables.swap(pendingEnable_);
    for (std::size_t i = 0; i < lists.creations.size(); ++i) {
      Component* c = lists.creations[i];
      // Entries may have been nulled, created by another entry or deactivated since they were
      // queued. One skipped for inactivity is queued again at the next activation, because it is
      // still not created.
      if (!c || c->created_ || c->destroyPending_ || !c->object_->hierarchyActive_) continue;
      // Flag and list entry come before the hook, so a component created inside OnCreate lands
      // after this one in creation order.
      c->created_ = true;
      components_.push_back(c);
      NoteUpdateGroup(*c);
      c->OnCreate();
    }
    for (std::size_t i = 0; i < lists.enables.size(); ++i)
      if (Component* c = lists.enables[i]; c && c->created_) Reconcile(*c);
  }
  lists.creations.clear();
  lists.enables.clear();
  --flushDepth_;
}

// The group is read once, at creation, and the cached value decides the order from then on. Group
// 0 needs no entry, since Tick finds it in the main list.
void World::NoteUpdateGroup(Component& c) {
  c.updateGroup_ = c.UpdateGroup();
  if (c.updateGroup_ != 0) groupedPending_.push_back(&c);
}

void World::MergePendingGroups() {
  if (groupedPending_.empty()) return;
  // The binary search below dereferences the entries it compares, so the nulls must go first.
  std::erase(grouped_, nullptr);
  for (Component* c : groupedPending_) {
    if (!c) continue;
    // After every component of its group already there: creation order within a group.
    const auto at = std::upper_bound(grouped_.begin(), grouped_.end(), c->updateGroup_,
                                     [](int group, const Component* other) { return group < other->updateGroup_; });
    // With groups -10, -10, 5 in the list, a new -10 is inserted at index 2, behind its equals.
    grouped_.insert(at, c);
  }
  groupedPending_.clear();
}

// Makes OnStart run again throughout the subtree. Enabled components are queued now; the others
// are queued when they are next enabled.
void World::ResetStarted(GameObject& object) {
  for (auto& c : object.components_) {
    c->started_ = false;
    if (c->enabledNotified_ && !c->destroyPending_) QueueStart(*c);
  }
  for (auto& child : object.children_) ResetStarted(*child);
}

void World::RunStartPass() {
  // The size is read on every pass, so components enabled by an OnStart hook start in this same
  // pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->inStartQueue_ = false;
    // A component disabled while waiting is dropped here; with its queue flag cleared, enabling it
    // queues it again.
    if (c->started_ || c->destroyPending_ || !c->enabledNotified_) continue;
    c->started_ = true;
    c->OnStart();
  }
  startQueue_.clear();
}

// ---------------------------------------------------------------- spawning

namespace {

// Maps each template object, transform and component to its copy, and lists the copied components
// whose fields need remapping.
struct CopyMap {
  std::unordered_map<const Trackable*, Trackable*> map;
  std::vector<Component*> copies;
};

// Follows a field's value down through arrays and records to the references inside, and redirects
// those that point into the template.
void RemapValue(const TypeRegistry& registry, const ValueType& type, void* value, const CopyMap& copies) {
  switch (type.kind) {
    case ValueKind::Ref: {
      Trackable* target = type.refRaw(value);
      if (!target) return;
      auto it = copies.map.find(target);
      // A target missing from the map lies outside the copied tree, so the reference keeps it.
      if (it != copies.map.end()) type.refAssign(value, it->second);
      return;
    }
    case ValueKind::Array: {
      const std::size_t n = type.arraySize(value);
      for (std::size_t i = 0; i < n; ++i) RemapValue(registry, *type.element, type.arrayAt(value, i), copies);
      return;
    }
    case ValueKind::Record: {
      const RecordInfo* record = registry.FindRecord(type.cppType);
      // The fields of an unregistered record are unknown, so references inside it stay as they
      // were copied.
      if (!record) return;
      for (const FieldInfo& field : record->fields) RemapValue(registry, field.type, field.access(value), copies);
      return;
    }
    default: return;
  }
}

}  // namespace

// Copies an object with its components and children without placing it in a scene; Spawn places
// and activates the result. The map arrives as void* because its type is local to this source
// file.
std::unique_ptr<GameObject> World::CopyTree(const GameObject& from, void* copyMap) {
  CopyMap& copies = *static_cast<CopyMap*>(copyMap);
  auto copy = CreateDetachedObject(from.name());
  copy->tag_ = from.tag_;
  copy->layer_ = from.layer_;
  copy->activeSelf_ = from.activeSelf_;
  Transform& t = copy->transform();
  t.SetLocalPosition(from.transform().localPosition());
  t.SetLocalRotation(from.transform().localRotation());
  t.SetLocalScale(from.transform().localScale());
  copies.map[&from] = copy.get();
  copies.map[&from.transform()] = &copy->transform();
  for (const auto& component : from.components_) {
    // Left out of the copy; SpawnComponent skips the same ones when it counts positions.
    if (component->destroyPending_) continue;
    const TypeInfo* type = component->type_;
    // A component without a copy function is reported and left out, and the rest of the tree is
    // still copied.
    if (!type || !type->copy) {
      LogError(fmt::format("spawning '{}': component type {} cannot be copied (unregistered or not copyable)",
                           from.name(), component->typeName()));
      continue;
    }
    Component& added = copy->AddComponent(type->copy(*component), type->cppType);
    added.type_ = type;
    copies.map[component.get()] = &added;
    copies.copies.push_back(&added);
  }
  for (const auto& child : from.children_) {
    std::unique_ptr<GameObject> childCopy = CopyTree(*child, copyMap);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

// Copies the tree, redirects its inner references, links it to its parent and scene, and only then
// activates it. References can be redirected only after the whole tree is copied, since a
// component may point at a later sibling.
GameObject* World::Spawn(const GameObject& templateObject, const std::optional<Pose>& pose, GameObject* parent) {
  // A parent that is being destroyed would take the copy with it, so the copy goes to the root of
  // the active scene.
  if (parent && parent->destroyPending_) parent = nullptr;
  Scene* scene = parent ? parent->scene_ : activeScene_;
  if (!scene) scene = &CreateScene("Untitled");
  CopyMap copies;
  std::unique_ptr<GameObject> copy = CopyTree(templateObject, &copies);
  // References into the template now point into the copy; others (templates, assets) stay.
  for (Component* component : copies.copies)
    if (component->type_)
      component->type_->ForEachField(
          [&](const FieldInfo& field) { RemapValue(registry_, field.type, field.access(component), copies); });
  GameObject& placed = *copy;
  // Place before activation so creation hooks see the final pose and parent.
  placed.parent_ = parent;
  if (parent) parent->children_.push_back(std::move(copy));
  else scene->roots_.push_back(std::move(copy));
  SetScene(placed, scene);
  placed.transform().MarkWorldStale();
  // The pose is in world space and is converted through the parent, so the parent must be set by
  // now. Without a pose the template's local pose applies under the new parent.
  if (pose) placed.transform().SetPositionAndRotation(pose->position, pose->rotation);
  RefreshActivity(placed);
  return &placed;
}

// Spawns the whole tree the component belongs to, then returns the component at the same place in
// the copy.
Component* World::SpawnComponent(const Component& templateComponent, const std::optional<Pose>& pose,
                                 GameObject* parent) {
  const GameObject& templateObject = templateComponent.gameObject();
  // Find the component's place (object path and index) in the template tree.
  std::vector<int> path;
  // Collected from the object upwards and read backwards later: for child 2 of the root's child 0
  // the path is 2, 0, and the descent takes 0, then 2.
  for (const GameObject* o = &templateObject; o->parent_; o = o->parent_) path.push_back(o->siblingIndex());
  const GameObject* templateRoot = &templateObject;
  while (templateRoot->parent_) templateRoot = templateRoot->parent_;
  int componentIndex = 0;
  for (const auto& c : templateObject.components_) {
    if (c.get() == &templateComponent) break;
    if (!c->destroyPending_) ++componentIndex;
  }
  GameObject* copyRoot = Spawn(*templateRoot, pose, parent);
  if (!copyRoot) return nullptr;
  GameObject* target = copyRoot;
  for (auto it = path.rbegin(); it != path.rend() && target; ++it) {
    auto index = static_cast<std::size_t>(*it);
    // Creation hooks have already run and may have changed the tree, so a place that no longer
    // exists gives nullptr.
    target = index < target->children_.size() ? target->children_[index].get() : nullptr;
  }
  if (!target) return nullptr;
  int seen = 0;
  for (const auto& c : target->components_) {
    if (c->destroyPending_) continue;
    if (seen++ == componentIndex) return c.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* object) {
  // Null, dead and already marked objects are ignored, so destroying twice queues once.
  if (!object || object->destroyPending_ || !object->alive()) return;
  // The mark takes effect at once: marked components get no more updates or messages, and searches
  // skip marked objects. The disable and destroy hooks wait for the queue.
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) c->destroyPending_ = true;
    for (auto& child : o.children_) mark(*child);
  };
  mark(*object);
  // Only the top object is queued, as its subtree goes with it. The token lets the queue recognize
  // an object that died before its turn.
  destroyQueue_.push_back({object, object->lifeToken()});
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_ || !component->alive()) return;
  component->destroyPending_ = true;
  destroyComponentQueue_.push_back({component, component->lifeToken()});
}

// Runs the last hooks, then removes every trace of the component from the world. Routines and
// delayed calls are dropped after the hooks, so those started by the hooks go too. A component
// that was not created gets no destroyed hook.
void World::ReleaseComponent(Component& c) {
  if (c.enabledNotified_) Disable(c);
  if (c.created_) c.OnDestroyed();
  routines_.StopAll(c);
  calls_.DropOwner(c);
  NullOut(components_, &c);
  // Components of group 0 are not put in the grouped lists, so their scan is skipped.
  if (c.updateGroup_ != 0) {
    NullOut(grouped_, &c);
    NullOut(groupedPending_, &c);
  }
  NullOut(startQueue_, &c);
  NullOut(pendingCreate_, &c);
  NullOut(pendingEnable_, &c);
  for (std::size_t level = 0; level < flushDepth_; ++level) {  // flushes in progress skip it
    NullOut(flushLists_[level]->creations, &c);
    NullOut(flushLists_[level]->enables, &c);
  }
  listsDirty_ = true;
  c.MarkDead();
}

void World::DestroySubtreeNow(GameObject& object) {
  // Marked first, so that nothing a hook does can enable these components again.
  object.destroyPending_ = true;
  for (auto& c : object.components_) c->destroyPending_ = true;
  // Disable hooks for the whole tree first (the tree leaves the active world at once)...
  std::function<void(GameObject&)> disable = [&](GameObject& o) {
    o.hierarchyActive_ = false;
    for (auto& c : o.components_)
      if (c->enabledNotified_) Disable(*c);
    for (auto& child : o.children_) disable(*child);
  };
  disable(object);
  // ...then destroyed hooks and bookkeeping; the objects still exist while their hooks run.
  std::function<void(GameObject&)> release = [&](GameObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) ReleaseComponent(*c);
    // Walked by index, because destroyed hooks may append children, which are then released as
    // well.
    for (std::size_t i = 0; i < o.children_.size(); ++i) release(*o.children_[i]);
    o.MarkDead();
    o.transform_.MarkDeadPublic();
  };
  release(object);
}

void World::DestroyNow(GameObject& object) {
  // A hook may have destroyed the object already.
  if (!object.alive()) return;
  DestroySubtreeNow(object);
  // Looked up after the hooks have run, since they may have changed the list. The object leaves
  // the list before it is freed.
  auto& siblings = object.Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) {
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
  }
}

void World::ProcessDestroyQueue() {
  // Hooks run here may destroy more; loop until nothing is pending.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // Working on a swapped-out list lets hooks queue more destructions without disturbing this
    // walk; the outer loop picks them up.
    std::vector<Queued<Component>> components;
    components.swap(destroyComponentQueue_);
    for (const auto& entry : components) {
      if (!entry.alive()) continue;
      Component* c = entry.target;
      // An owner that is already dead has released its components itself.
      if (!c->object_->alive()) continue;
      GameObject& owner = *c->object_;
      ReleaseComponent(*c);
      // Erasing the owning entry is what frees the component, so it comes after the release.
      std::erase_if(owner.components_, [&](const auto& p) { return p.get() == c; });
    }
    std::vector<Queued<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (const auto& entry : objects)
      if (entry.alive()) DestroyNow(*entry.target);
  }
}

// Shifts entries, so it must not run while a list is being walked by index; Tick calls it last.
void World::CompactLists() {
  if (!listsDirty_) return;
  std::erase(objects_, nullptr);
  std::erase(components_, nullptr);
  std::erase(grouped_, nullptr);
  std::erase(startQueue_, nullptr);
  listsDirty_ = false;
}

// ---------------------------------------------------------------- finding

GameObject* World::FindWithTag(std::string_view tag) const {
  // Searches in registration order and returns the first match, passing over inactive objects and
  // those being destroyed.
  for (GameObject* o : objects_)
    if (o && o->hierarchyActive_ && !o->destroyPending_ && o->tag_ == tag) return o;
  return nullptr;
}

// Appends to the list without clearing it first.
void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : objects_)
    if (o && o->hierarchyActive_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o);
}

GameObject* World::FindByName(std::string_view name) const {
  for (GameObject* o : objects_)
    if (o && o->hierarchyActive_ && !o->destroyPending_ && o->name_ == name) return o;
  return nullptr;
}

// ---------------------------------------------------------------- messages

bool World::CallResolved(Component& component, const MethodInfo& method, const MethodArg& arg) {
  // A method without a parameter accepts any message and drops the argument.
  if (method.arg == ArgKind::None) {
    method.call(component, MethodArg{});
    return true;
  }
  MethodArg converted = arg;
  // The one conversion made is int to float, so 3 arrives as 3.0; any other mismatch is logged and
  // the call is not made.
  if (method.arg == ArgKind::Float && KindOf(arg) == ArgKind::Int) converted = static_cast<float>(std::get<int>(arg));
  if (KindOf(converted) != method.arg) {
    LogError(fmt::format("method '{}' on object '{}' takes {}, was given {}", method.name,
                         component.gameObject().name(), ArgKindName(method.arg), ArgKindName(KindOf(arg))));
    return false;
  }
  method.call(component, converted);
  return true;
}

// Addresses one component, so a missing method is an error here, while SendToObject just passes
// over such components. The object's activity is not checked.
bool World::CallMethod(Component& component, std::string_view method, const MethodArg& arg) {
  const MethodInfo* info = component.type_ ? component.type_->FindMethod(method) : nullptr;
  if (!info) {
    LogError(fmt::format("no method '{}' on component {} of object '{}'", method, component.typeName(),
                         component.gameObject().name()));
    return false;
  }
  return CallResolved(component, *info, arg);
}

int World::SendToObject(GameObject& object, std::string_view method, const MethodArg& arg) {
  if (!object.hierarchyActive_) return 0;
  int receivers = 0;
  // Receivers may add components; walk by index over the components present at the start.
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyPending_) continue;
    const MethodInfo* info = c.type_ ? c.type_->FindMethod(method) : nullptr;
    if (!info) continue;
    // Counted before the call, so a receiver that rejects the argument type is not also reported
    // as missing.
    ++receivers;
    CallResolved(c, *info, arg);
  }
  return receivers;
}

void World::LogMissingReceiver(std::string_view method, const GameObject& object) const {
  LogError(fmt::format("message '{}' has no receiver on object '{}'", method, object.name()));
}

// The required flag only decides whether a message without receivers is logged; the count is
// returned either way.
int World::SendMessage(GameObject& object, std::string_view method, const MethodArg& arg, bool required) {
  int receivers = SendToObject(object, method, arg);
  if (receivers == 0 && required) LogMissingReceiver(method, object);
  return receivers;
}

int World::BroadcastMessage(GameObject& object, std::string_view method, const MethodArg& arg, bool required) {
  std::function<int(GameObject&)> walk = [&](GameObject& o) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.hierarchyActive_) return 0;
    int n = SendToObject(o, method, arg);
    for (std::size_t i = 0; i < o.children_.size(); ++i) n += walk(*o.children_[i]);
    return n;
  };
  int receivers = walk(object);
  if (receivers == 0 && required) LogMissingReceiver(method, object);
  return receivers;
}

int World::SendMessageUpwards(GameObject& object, std::string_view method, const MethodArg& arg, bool required) {
  int receivers = 0;
  // An inactive object adds no receivers, but the walk still goes on to its ancestors.
  for (GameObject* o = &object; o; o = o->parent_) receivers += SendToObject(*o, method, arg);
  if (receivers == 0 && required) LogMissingReceiver(method, object);
  return receivers;
}

// ---------------------------------------------------------------- the frame

PhaseHookId World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  // Ids are unique across all phases, so removal needs no phase.
  PhaseHookId id = nextHookId_++;
  hooks_[static_cast<std::size_t>(phase)].push_back(PhaseHook{id, std::move(hook)});
  return id;
}

void World::RemovePhaseHook(PhaseHookId id) {
  for (auto& list : hooks_) std::erase_if(list, [&](const PhaseHook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<std::size_t>(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i].hook();
}

void World::RunFixedStep() {
  // While this is set, Time::deltaTime returns the physics step.
  time_.inFixedStep = true;
  RunHooks(FramePhase::FixedInput);
  // Fixed before the walk, so components created during the step wait for a later one.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_) c->OnFixedStep();
  }
  RunHooks(FramePhase::PhysicsStep);
  time_.inFixedStep = false;
}

void World::Tick(double realDeltaSeconds) {
  // 1. Clocks.
  double real = std::clamp(realDeltaSeconds, 0.0, static_cast<double>(time_.maxDelta));
  // The clamp turns a negative delta into 0 and limits a long one: with the default cap, half a
  // second counts as a third.
  time_.unscaledDelta = static_cast<float>(real);
  time_.frameDelta = static_cast<float>(real * time_.timeScale);
  time_.time += real * time_.timeScale;
  time_.unscaledTime += real;
  ++time_.frameCount;

  RunHooks(FramePhase::PlatformEvents);   // 2
  RunHooks(FramePhase::SceneOperations);  // 3
  // Runs ahead of the steps and updates below, so a component gets OnStart before its first update
  // hook.
  RunStartPass();                         // 4

  // 5. Fixed steps; none while paused.
  if (time_.timeScale > 0.0f) {
    // Time that does not fill a step is carried over: 0.05 s with a step of 0.02 runs two steps
    // and keeps 0.01.
    fixedAccumulator_ += real * time_.timeScale;
    int steps = 0;
    const double step = time_.fixedDelta;
    // The small tolerance counts a sum that rounding left just short of a step as a full one.
    while (fixedAccumulator_ + 1e-9 >= step && steps < time_.maxFixedStepsPerFrame) {
      RunFixedStep();
      fixedAccumulator_ -= step;
      ++steps;
    }
    // At the cap the backlog is dropped down to one step. At time scale 4, a capped frame brings
    // about 1.33 s; 17 steps use 0.34 s, and the rest shrinks to 0.02 s.
    if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
  }

  RunHooks(FramePhase::FrameInput);  // 6
  RunHooks(FramePhase::Navigation);  // 7

  // 8. Frame updates: the grouped components below group 0 (in group order), every group-0
  // component in creation order, then the groups above 0; components created during the walk
  // start next frame (and join the grouped list then).
  MergePendingGroups();
  std::size_t count = components_.size();
  const std::size_t groupedCount = grouped_.size();
  std::size_t g = 0;
  // Tested right before each call, because an earlier update may have disabled or destroyed the
  // component.
  const auto update = [](Component* c) {
    if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_) c->OnUpdate();
  };
  // Nulled entries have no group to compare, so they are stepped over here instead of ending the
  // loop early.
  for (; g < groupedCount && (!grouped_[g] || grouped_[g]->updateGroup_ < 0); ++g) update(grouped_[g]);
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i]; c && c->updateGroup_ == 0) update(c);
  for (; g < groupedCount; ++g) update(grouped_[g]);

  routines_.RunFramePass();  // 9
  // Delayed calls are measured in scaled time, which stands still while the time scale is 0.
  calls_.Drain(time_.time);

  RunHooks(FramePhase::Tweens);     // 10
  RunHooks(FramePhase::Animation);  // 11

  // Counted again because updates may have created components; those without their OnStart are
  // skipped below.
  count = components_.size();  // 12
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_) c->OnLateUpdate();
  }
  RunHooks(FramePhase::Render);

  routines_.RunEndOfFramePass();  // 13

  // Runs after rendering and the end-of-frame routines, so an object destroyed during the updates
  // still exists for them.
  ProcessDestroyQueue();  // 14
  RunHooks(FramePhase::EndOfFrame);
  CompactLists();
}

}  // namespace engine
