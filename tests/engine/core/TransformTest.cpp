// Cached world poses: every change that can move a transform in the world (its own pose, an
// ancestor's, reparenting) is seen by the next read, through activation changes too, and the
// world version never repeats for a different pose.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformWatcher.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// Counts the changes reported for the transform it watches.
class CountingWatcher : public TransformWatcher {
 public:
  int changes = 0;
  void OnTransformChanged() override { ++changes; }
};

// The world matrix composed from the local poses up the chain, without any cache.
Mat4 Composed(const Transform& t) {
  const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.0f), t.localScale());
  const Transform* p = t.parent();
  return p ? Composed(*p) * local : local;
}

void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public CoreTest {
 public:
  // root -> a -> b, and another root with a child: other -> c.
  TransformTest()
      : root(world.CreateObject("root")),
        a(world.CreateObject("a", &root)),
        b(world.CreateObject("b", &a)),
        other(world.CreateObject("other")),
        c(world.CreateObject("c", &other)) {
    root.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalPosition({0, 5, 0});
    a.transform().SetLocalEulerAngles({0, 90, 0});
    b.transform().SetLocalPosition({0, 0, 2});
    other.transform().SetLocalPosition({-20, 0, 0});
    other.transform().SetLocalScale({2, 2, 2});
    c.transform().SetLocalPosition({1, 0, 0});
  }
  GameObject& root;
  GameObject& a;
  GameObject& b;
  GameObject& other;
  GameObject& c;
};

// Each case changes the hierarchy after every world pose has been read once; the cached reads
// must then equal the poses composed from scratch, for every transform.
TEST_F(TransformTest, EveryChangeThatMovesATransformIsSeenByTheNextRead) {
  struct Case {
    const char* name;
    std::function<void(TransformTest&)> change;
  };
  const std::vector<Case> cases = {
      {"the root moves",
       [](TransformTest& t) {
         t.root.transform().SetLocalPosition({0, 0, 7});
       }},
      {"a middle link turns", [](TransformTest& t) { t.a.transform().RotateAboutUp(45.0f); }},
      {"a middle link scales",
       [](TransformTest& t) {
         t.a.transform().SetLocalScale({1, 3, 1});
       }},
      {"reparented keeping the local pose",
       [](TransformTest& t) { t.b.transform().SetParent(&t.c.transform(), false); }},
      {"reparented keeping the world pose", [](TransformTest& t) { t.a.transform().SetParent(&t.other.transform()); }},
      {"moved to the scene root", [](TransformTest& t) { t.a.transform().SetParent(nullptr, false); }},
      {"a sibling index changes (nothing moves)", [](TransformTest& t) { t.a.transform().SetSiblingIndex(0); }},
      {"an ancestor moves while deactivated, then comes back",
       [](TransformTest& t) {
         t.root.SetActive(false);
         t.root.transform().Translate({0, -3, 0}, Space::World);
         t.root.SetActive(true);
       }},
      {"a deactivated child is carried by its parent",
       [](TransformTest& t) {
         t.b.SetActive(false);
         t.a.transform().SetLocalPosition({4, 4, 4});
       }},
  };
  for (const Case& test : cases) {
    TransformTest& t = *this;
    for (GameObject* o : {&root, &a, &b, &other, &c}) (void)o->transform().localToWorld();
    test.change(t);
    for (GameObject* o : {&root, &a, &b, &other, &c}) {
      const Transform& tr = o->transform();
      const Mat4 expected = Composed(tr);
      const std::string what = std::string(test.name) + ": " + o->name();
      for (int col = 0; col < 4; ++col) ExpectNear(Vec3(tr.localToWorld()[col]), Vec3(expected[col]), what);
      ExpectNear(tr.position(), Vec3(expected[3]), what);
      ExpectNear(tr.TransformPoint({1, 1, 1}), Vec3(expected * Vec4(1, 1, 1, 1)), what);
    }
  }
}

TEST_F(TransformTest, TheWorldVersionChangesWithTheWorldPoseOnly) {
  Transform& tb = b.transform();
  const std::uint64_t before = tb.worldVersion();
  EXPECT_EQ(tb.worldVersion(), before) << "reading again";
  c.transform().SetLocalPosition({0, 1, 0});
  b.SetActive(false);
  b.SetActive(true);
  EXPECT_EQ(tb.worldVersion(), before) << "another chain moved; activation moves nothing";
  root.transform().SetLocalPosition({1, 1, 1});
  const std::uint64_t moved = tb.worldVersion();
  EXPECT_NE(moved, before) << "an ancestor moved";
  tb.SetParent(&other.transform(), false);
  EXPECT_NE(tb.worldVersion(), moved) << "reparented";
}

// Two chains whose local versions sum to the same number: a version made of those sums would
// not change when the transform moves from one chain to the other keeping its local pose.
TEST_F(TransformTest, MovingBetweenChainsWithEqualVersionSumsStillChangesTheWorldVersion) {
  GameObject& left = world.CreateObject("left");
  GameObject& right = world.CreateObject("right");
  left.transform().SetPosition({-5, 0, 0});
  left.transform().SetPosition({-6, 0, 0});  // local version 3
  right.transform().SetPosition({6, 0, 0});  // local version 2
  GameObject& item = world.CreateObject("item", &left);
  const std::uint64_t onLeft = item.transform().worldVersion();
  item.transform().SetParent(&right.transform(), false);
  EXPECT_NE(item.transform().worldVersion(), onLeft);
  ExpectNear(item.transform().position(), {6, 0, 0}, "at its new place");
}

TEST_F(TransformTest, WatchersHearOfChangesToTheTransformItsAncestorsAndItsLayer) {
  CountingWatcher watcher;
  Transform& tb = b.transform();
  tb.AddWatcher(watcher);
  tb.AddWatcher(watcher);  // once only
  root.transform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(watcher.changes, 1) << "an ancestor moved";
  root.transform().SetLocalPosition({0, 2, 0});
  EXPECT_EQ(watcher.changes, 1) << "not again before the pose has been read";
  (void)tb.position();
  tb.SetLocalRotation(EulerToQuat({0, 30, 0}));
  EXPECT_EQ(watcher.changes, 2) << "its own pose";
  (void)tb.worldVersion();
  tb.SetParent(&c.transform(), false);
  EXPECT_EQ(watcher.changes, 3) << "reparented";
  (void)tb.worldVersion();
  other.transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(watcher.changes, 4) << "its new ancestor scaled";
  b.SetLayer(5);
  EXPECT_EQ(watcher.changes, 5) << "the layer changed";
  b.SetLayer(5);
  EXPECT_EQ(watcher.changes, 5) << "the same layer again";
  (void)tb.position();
  a.transform().SetLocalPosition({3, 3, 3});
  EXPECT_EQ(watcher.changes, 5) << "its old chain no longer concerns it";
  tb.RemoveWatcher(watcher);
  c.transform().SetLocalPosition({9, 9, 9});
  EXPECT_EQ(watcher.changes, 5) << "removed";
}

}  // namespace
}  // namespace engine::testing
