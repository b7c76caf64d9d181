/*
 * Pins down the order in which component hooks run as objects are created, enabled, spawned,
 * deactivated and destroyed, and what references and searches see meanwhile. Probes write their
 * hook calls to a shared journal, and the tests compare it with an expected sequence, often after
 * clearing the lines of the setup. Creation, enabling and disabling happen inside the call that
 * causes them; starting waits for a frame, and so does an ordinary destroy. Templates sit under an
 * inactive holder where their own hooks must stay silent, so the journal shows the hooks of the
 * copy alone.
 */
#include "CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(CoreTest, CreationRunsInsideAddComponentAndStartWaitsForTheNextStartPass) {
  GameObject& o = world.CreateObject("o");
  AddProbe(o, "a");
  EXPECT_THAT(Journal(), ElementsAre("a:Create", "a:Enable"));
  Frames(1);
  // Index 2 is meaningful because the two earlier entries were checked just above; start is the
  // first thing the frame adds.
  EXPECT_EQ(Journal()[2], "a:Start");
  EXPECT_EQ(CountInJournal("a:Update"), 1);
}

TEST_F(CoreTest, StartRunsBeforeTheFirstPhysicsStepAndFrameUpdate) {
  GameObject& o = world.CreateObject("o");
  AddProbe(o, "a");
  // Drops the create and enable lines, so that index 0 below is the first hook of the frame.
  Journal().clear();
  // With a fixed step of 0.02 s, 0.05 s holds two whole steps and leaves 0.01 s over.
  world.Tick(0.05);  // two physics steps this frame
  ASSERT_GE(Journal().size(), 3u);
  EXPECT_EQ(Journal()[0], "a:Start");
  EXPECT_EQ(Journal()[1], "a:Fixed");
  EXPECT_EQ(CountInJournal("a:Fixed"), 2);
  EXPECT_EQ(Journal().back(), "a:Update");
}

TEST_F(CoreTest, ADisabledComponentIsCreatedButNotStartedUntilEnabled) {
  GameObject& o = world.CreateObject("o");
  o.SetActive(false);
  Probe& p = AddProbe(o, "a");
  p.SetEnabled(false);
  EXPECT_TRUE(Journal().empty());  // nothing runs on an inactive object
  // Activating the object runs the creation that was held back, even though the component itself
  // is disabled. Enabling is still withheld.
  o.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("a:Create"));
  Frames(3);
  EXPECT_EQ(CountInJournal("a:Start"), 0);
  p.SetEnabled(true);
  EXPECT_EQ(Journal().back(), "a:Enable");
  Frames(1);
  EXPECT_EQ(CountInJournal("a:Start"), 1);
}

TEST_F(CoreTest, AllCreationsOfASpawnedTreeRunBeforeAnyEnableAndNoStartRunsInsideSpawn) {
  auto tmpl = world.CreateDetachedObject("root");
  AddProbe(*tmpl, "root");
  auto child = world.CreateDetachedObject("child");
  AddProbe(*child, "child");
  // Taken before the move below, which leaves the owning pointer empty; the object itself lives on
  // in the world and is spawned from later.
  GameObject& templateRoot = *tmpl;
  GameObject* holder = &world.CreateObject("holder");
  // The holder must be inactive before the tree is placed under it, or the template's own hooks
  // would run and fill the journal.
  holder->SetActive(false);
  GameObject& placed = world.Adopt(std::move(tmpl), *scene, holder);
  world.Adopt(std::move(child), *scene, &placed);
  EXPECT_TRUE(Journal().empty());
  GameObject* copy = world.Spawn(templateRoot);
  ASSERT_NE(copy, nullptr);
  // Creation walks the whole tree first and enabling follows as a second pass, so an enable hook
  // can count on every component of the copy having been created.
  EXPECT_THAT(Journal(), ElementsAre("root:Create", "child:Create", "root:Enable", "child:Enable"));
  Frames(1);
  EXPECT_EQ(CountInJournal("root:Start"), 1);
  EXPECT_EQ(CountInJournal("child:Start"), 1);
}

// Builds a child object in its creation hook, as an animator builds its bones.
class Builder : public Component {
 public:
  // The tree grows while the creation pass over it is still running, which is what the test below
  // needs.
  void OnCreate() override { world().CreateObject("bone", &gameObject()); }
};

TEST_F(CoreTest, ComponentsAfterOneThatBuildsObjectsInItsCreationAreStillEnabled) {
  registry.Component<Builder>("Builder");
  GameObject& holder = world.CreateObject("holder");
  holder.SetActive(false);
  GameObject& tmpl = world.CreateObject("tmpl", &holder);
  tmpl.AddComponent<Builder>();
  AddProbe(tmpl, "after");
  Journal().clear();
  GameObject* copy = world.Spawn(tmpl);
  ASSERT_NE(copy, nullptr);
  // Builder writes nothing to the journal. Its effect shows in the probe behind it, which must
  // still get both of its hooks.
  EXPECT_THAT(Journal(), ElementsAre("after:Create", "after:Enable"));
}

// Destroys its object's first child at once in its creation hook.
class ChildRemover : public Component {
 public:
  // Needs at least one child, as front() on an empty list is undefined. The template has one, and
  // so has its copy when this hook runs.
  void OnCreate() override { world().DestroyNow(*gameObject().children().front()); }
};

TEST_F(CoreTest, AComponentDestroyedByACreationHookOfItsOwnBatchIsNeverCreated) {
  registry.Component<ChildRemover>("ChildRemover");
  GameObject& holder = world.CreateObject("holder");
  holder.SetActive(false);
  GameObject& tmpl = world.CreateObject("tmpl", &holder);
  tmpl.AddComponent<ChildRemover>();
  AddProbe(world.CreateObject("child", &tmpl), "child");
  AddProbe(tmpl, "after");
  Journal().clear();
  GameObject* copy = world.Spawn(tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->children().empty());
  // The removed child leaves no line at all, not even a:Destroyed style output: a component that
  // was never created gets no disable or destroy hook either.
  EXPECT_THAT(Journal(), ElementsAre("after:Create", "after:Enable"));
  // A start still queued for the removed child would run in this frame.
  Frames(1);
  EXPECT_EQ(CountInJournal("child:Start"), 0);
}

TEST_F(CoreTest, DeactivationRunsDisableImmediatelyAndReactivationDoesNotRecreate) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& kid = world.CreateObject("kid", &parent);
  AddProbe(kid, "k");
  Frames(1);
  Journal().clear();
  parent.SetActive(false);
  EXPECT_THAT(Journal(), ElementsAre("k:Disable"));
  // The object's own flag stays true while its parent is off, which is why turning the parent on
  // again is enough to enable it.
  EXPECT_FALSE(kid.activeInHierarchy());
  EXPECT_TRUE(kid.activeSelf());
  Frames(1);
  EXPECT_EQ(CountInJournal("k:Update"), 0);
  parent.SetActive(true);
  EXPECT_EQ(Journal().back(), "k:Enable");
  EXPECT_EQ(CountInJournal("k:Create"), 0);
}

TEST_F(CoreTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  Ref<GameObject> objectRef(&o);
  Ref<Probe> probeRef(&p);
  Frames(1);
  world.Destroy(&o);
  EXPECT_TRUE(objectRef);  // still exists for the rest of the frame
  EXPECT_TRUE(probeRef);
  Journal().clear();
  Frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  // The match is exact, so it also shows that a component marked for destruction gets no further
  // update in its last frame.
  EXPECT_THAT(Journal(), ElementsAre("a:Disable", "a:Destroyed"));
}

TEST_F(CoreTest, AnInactiveObjectIsNotAnEmptyReference) {
  GameObject& o = world.CreateObject("o");
  Ref<GameObject> ref(&o);
  o.SetActive(false);
  // Emptiness follows destruction only; code that cares about activity has to ask the object.
  EXPECT_TRUE(ref);
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  Ref<Probe> ref(&p);
  // Given a component instead of an object, the call removes that component alone, again with the
  // frame and not at once.
  world.Destroy(&p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.components().size(), 0u);
}

TEST_F(CoreTest, SpawnCopiesSettingsAndRemapsReferencesInsideTheCopy) {
  GameObject& tmplRoot = world.CreateObject("tmpl");
  tmplRoot.SetActive(false);
  GameObject& tmplChild = world.CreateObject("kid", &tmplRoot);
  GameObject& outside = world.CreateObject("outside");
  Probe& rootProbe = AddProbe(tmplRoot, "root");
  // One reference points inside the template and the other outside it, so a single spawn covers
  // both the remapped and the kept case.
  rootProbe.buddy = Ref<GameObject>(&tmplChild);
  Probe& kidProbe = AddProbe(tmplChild, "kid");
  kidProbe.buddy = Ref<GameObject>(&outside);

  // Spawning through a component copies the tree from its root, not just the child that holds it.
  // The result is the matching component in the copy, and the pose is applied to the copied root.
  Probe* copy = world.Spawn(kidProbe, Pose{Vec3(1, 2, 3), Quat(1, 0, 0, 0)});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->label, "kid");
  EXPECT_EQ(copy->buddy.get(), &outside);  // outside the template: kept
  GameObject& copyRoot = copy->gameObject().root();
  EXPECT_NE(&copyRoot, &tmplRoot);
  EXPECT_TRUE(copyRoot.activeSelf() == false);  // the template was inactive; the copy is too
  Probe* copiedRootProbe = copyRoot.GetComponent<Probe>();
  ASSERT_NE(copiedRootProbe, nullptr);
  EXPECT_EQ(copiedRootProbe->buddy.get(), &copy->gameObject());  // inside: remapped
  EXPECT_EQ(copyRoot.transform().position(), Vec3(1, 2, 3));
}

TEST_F(CoreTest, FindWithTagReturnsTheFirstActiveObjectInCreationOrder) {
  GameObject& root = world.CreateObject("player");
  root.SetTag("Player");
  GameObject& hitbox = world.CreateObject("hitbox", &root);
  hitbox.SetTag("Player");
  // Both objects carry the tag; the root wins because it was created first.
  EXPECT_EQ(world.FindWithTag("Player"), &root);
  root.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);  // the child is inactive in the hierarchy too
  std::vector<GameObject*> all;
  root.SetActive(true);
  world.FindAllWithTag("Player", all);
  EXPECT_EQ(all.size(), 2u);
}

// Has no tie to Component, so a search for it has to look at the real type of each component and
// not at its static base.
struct Interface {
  virtual ~Interface() = default;
  virtual int Value() const = 0;
};
class Base : public Component {};
class Derived : public Base, public Interface {
 public:
  int Value() const override { return 7; }
};

TEST_F(CoreTest, GetComponentMatchesBaseClassesAndInterfaces) {
  GameObject& o = world.CreateObject("o");
  o.AddComponent<Derived>();
  EXPECT_NE(o.GetComponent<Base>(), nullptr);
  ASSERT_NE(o.GetComponent<Interface>(), nullptr);
  EXPECT_EQ(o.GetComponent<Interface>()->Value(), 7);
  // A reference to an interface is emptied with its owner just like one to a component.
  Ref<Interface> ref(o.GetComponent<Interface>());
  EXPECT_TRUE(ref);
  world.Destroy(&o);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, ChildSearchesAreSelfFirstDepthFirstAndActiveOnly) {
  GameObject& root = world.CreateObject("root");
  GameObject& a = world.CreateObject("a", &root);
  GameObject& a1 = world.CreateObject("a1", &a);
  GameObject& b = world.CreateObject("b", &root);
  Probe& pa1 = AddProbe(a1, "a1");
  AddProbe(b, "b");
  // The visiting order is root, a, a1, b. Going breadth first would reach b before a1 and return
  // the wrong probe.
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pa1);
  // Turning off a also hides a1 below it, so the search moves on to b unless inactive objects are
  // asked for.
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Probe>()->label, "b");
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &pa1);
  // The upward search begins at the object itself and finds the probe although a, and so a1, is
  // inactive.
  EXPECT_EQ(a1.GetComponentInParent<Probe>(), &pa1);
}

TEST_F(CoreTest, ThePersistentMarkMovesTheWholeRoot) {
  GameObject& root = world.CreateObject("session");
  GameObject& child = world.CreateObject("screen", &root);
  world.MarkPersistent(child);
  EXPECT_EQ(root.scene(), &world.persistentScene());
  EXPECT_EQ(child.scene(), &world.persistentScene());
  // Unloading the old scene proves that the move was real: anything still belonging to it would be
  // gone.
  world.UnloadSceneNow(*scene);
  EXPECT_EQ(world.FindByName("screen"), &child);
}

TEST_F(CoreTest, ReplacingAllSceneObjectsRunsHooksAndEmptiesReferencesAtOnce) {
  GameObject& o = world.CreateObject("o");
  AddProbe(o, "a");
  Ref<GameObject> ref(&o);
  Frames(1);
  Journal().clear();
  // No frame runs between this call and the checks, so hooks and references must be dealt with
  // before it returns.
  world.UnloadSceneNow(*scene);
  EXPECT_FALSE(ref);
  EXPECT_THAT(Journal(), ElementsAre("a:Disable", "a:Destroyed"));
}

}  // namespace
}  // namespace engine::testing
