// Loading content that is right: values of every kind, references, templates, overrides, assets.
#include <glm/gtc/epsilon.hpp>

#include "ContentFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Compares direct children only, by exact name, and returns the first match, or null when there is
// none; a grandchild is not found. The pointer stays owned by the parent. Several tests
// dereference the result at once, so the content they load has to hold that child.
GameObject* Child(const GameObject& parent, const std::string& name) {
  for (const auto& child : parent.children())
    if (child->name() == name) return child.get();
  return nullptr;
}

// Has no SetUp() of its own, so its tests call Ready() themselves. The two tests that register
// checks depend on this: they add to `checks` first and call Ready() afterwards.
class ContentLoadingTest : public ContentTest {};

// A single AllKinds component receives all the values, and its fields are read back after a normal
// scene load. The stats setting is a path without ".json", so the asset must exist under that path
// by the time LoadNow() runs.
TEST_F(ContentLoadingTest, EveryKindOfSettingLoadsIntoItsField) {
  Ready();
  AssetFile("stats/Grunt", "EnemyStats", R"({"speed": 2.5, "cash": 30, "displayName": "Grunt", "tier": "Hard"})");
  // Whole JSON numbers are accepted for float fields, so speed is written as 3 and read as 3.0.
  // The empty row in grid and the first wave without a tier are edge cases that must load without
  // an error.
  Scene("A", R"([{"name": "Holder", "components": [{"type": "AllKinds", "settings": {
      "flag": true, "count": -7, "speed": 3, "text": "hi", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
      "rotation": [0, 90, 0], "color": "#FF800040", "mask": ["Player", "Enemy"], "tier": "Elite",
      "numbers": [3, 1, 2], "grid": [[1.5], [], [2, 3]], "wave": {"count": 4, "tier": "Medium"},
      "waves": [{"count": 1}, {"count": 2, "tier": "Hard"}], "stats": "stats/Grunt"}}]}])");
  LoadNow("A");
  auto* kinds = world.FindFirst<AllKinds>();
  ASSERT_NE(kinds, nullptr);
  EXPECT_TRUE(kinds->flag);
  EXPECT_EQ(kinds->count, -7);
  EXPECT_FLOAT_EQ(kinds->speed, 3.0f);
  EXPECT_EQ(kinds->text, "hi");
  EXPECT_EQ(kinds->v2, Vec2(1, 2));
  EXPECT_EQ(kinds->v3, Vec3(1, 2, 3));
  EXPECT_EQ(kinds->v4, Vec4(1, 2, 3, 4));
  // Turning degrees into a rotation rounds, so the vectors are compared per component within 1e-5
  // and not for equality.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(kinds->rotation * kForward, kRight, 1e-5f)));  // yaw 90: forward turns right
  // "#FF800040" is read as two hex digits each for red, green, blue and alpha, divided by 255: FF
  // is 255 and gives 1, 80 is 128 and gives about 0.502, 00 gives 0, and 40 is 64 and gives about
  // 0.251.
  EXPECT_FLOAT_EQ(kinds->color.r, 1.0f);
  EXPECT_NEAR(kinds->color.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(kinds->color.b, 0.0f);
  EXPECT_NEAR(kinds->color.a, 64.0f / 255.0f, 1e-6f);
  // Layer names turn into bits at their layer index: Player is 8 and Enemy is 9, so the mask is
  // 256 + 512 = 768.
  EXPECT_EQ(kinds->mask.bits, (1u << 8) | (1u << 9));
  EXPECT_EQ(kinds->tier, Tier::Elite);
  EXPECT_THAT(kinds->numbers, ElementsAre(3, 1, 2));
  // The empty middle row still counts, so the numbers 2 and 3 stand at index 2. The size is
  // asserted first because a shorter grid would make the indexing below undefined.
  ASSERT_EQ(kinds->grid.size(), 3u);
  EXPECT_THAT(kinds->grid[2], ElementsAre(2.0f, 3.0f));
  EXPECT_EQ(kinds->wave.count, 4);
  EXPECT_EQ(kinds->wave.tier, Tier::Medium);
  ASSERT_EQ(kinds->waves.size(), 2u);
  EXPECT_EQ(kinds->waves[0].tier, Tier::Easy);  // a missing record field keeps its default
  EXPECT_EQ(kinds->waves[1].count, 2);
  ASSERT_TRUE(kinds->stats);
  EXPECT_EQ(kinds->stats->displayName, "Grunt");
  EXPECT_EQ(kinds->stats->tier, Tier::Hard);
  EXPECT_EQ(kinds->stats->cash, 30);
}

// The root has no parent, so its position and forward direction are exactly what its own transform
// block says.
TEST_F(ContentLoadingTest, ObjectsCarryTheirNameTagLayerActivityAndPose) {
  Ready();
  Scene("A", R"([{"name": "Root", "tag": "Player", "layer": "Player",
                  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
                  "children": [{"name": "Sleeper", "active": false, "layer": 9,
                                "components": [{"type": "Marker", "settings": {"label": "sleeper"}}]},
                               {"name": "Idle", "components": [{"type": "Marker", "enabled": false,
                                                                "settings": {"label": "idle"}}]}]}])");
  LoadNow("A");
  GameObject* root = world.FindWithTag("Player");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Root");
  // A layer may be written as a name or as a number: "Player" is looked up and gives 8, while
  // Sleeper states 9 directly.
  EXPECT_EQ(root->layer(), 8);
  EXPECT_EQ(root->transform().position(), Vec3(1, 2, 3));
  // A single number for scale applies to all three axes, so 2 becomes (2, 2, 2).
  EXPECT_EQ(root->transform().localScale(), Vec3(2.0f));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(root->transform().forward(), kRight, 1e-5f)));
  GameObject* sleeper = Child(*root, "Sleeper");
  ASSERT_NE(sleeper, nullptr);
  EXPECT_FALSE(sleeper->activeSelf());
  EXPECT_EQ(sleeper->layer(), 9);
  // The frame gives Start its chance to run. Without it, a Start count of zero for the disabled
  // marker would prove nothing.
  Frames(1);
  EXPECT_EQ(Journaled("sleeper:Create"), 0);  // inactive: not created yet
  EXPECT_EQ(Journaled("idle:Create"), 1);     // disabled: created, never started
  EXPECT_EQ(Journaled("idle:Start"), 0);
}

// First names ids that appear further down, and First and Second name each other. No order of
// objects could satisfy that in a single pass, so the objects have to exist before their
// references are filled in.
TEST_F(ContentLoadingTest, ReferencesResolveWhateverTheOrderOfTheFile) {
  Ready();
  Scene("A", R"([
    {"name": "First", "components": [{"type": "AllKinds", "id": "first",
       "settings": {"object": "last", "anchor": "eye", "marker": "last", "other": "second"}}]},
    {"name": "Second", "components": [{"type": "AllKinds", "id": "second", "settings": {"other": "first", "marker": "m2"}},
                                      {"type": "Marker", "id": "m1"}, {"type": "Marker", "id": "m2"}]},
    {"name": "Last", "id": "last", "children": [{"name": "Eye", "id": "eye"}],
     "components": [{"type": "Marker", "settings": {"label": "last"}}]}])");
  LoadNow("A");
  GameObject* first = world.FindByName("First");
  GameObject* second = world.FindByName("Second");
  GameObject* last = world.FindByName("Last");
  auto* a = first->GetComponent<AllKinds>();
  auto* b = second->GetComponent<AllKinds>();
  EXPECT_EQ(a->object.get(), last);
  // The id belongs to a nested child, which shows that ids are looked up in the whole tree of the
  // file. The field wants a transform, so the object id yields that object's transform.
  EXPECT_EQ(a->anchor.get(), &Child(*last, "Eye")->transform());
  EXPECT_EQ(a->marker.get(), last->GetComponent<Marker>());  // an object id gives its component
  EXPECT_EQ(a->other.get(), b);
  EXPECT_EQ(b->other.get(), a);
  std::vector<Marker*> markers;
  second->GetComponents(markers);
  // Second carries two markers, m1 and m2, and GetComponents() lists them in file order, so m2 is
  // at index 1. Taking just the first Marker of the object would give m1 and fail here.
  EXPECT_EQ(b->marker.get(), markers[1]);  // a component id picks that very component
}

// Sets up one Enemy template that the tests instantiate, override, nest or spawn. Its root has the
// id "enemy", two of its components have ids, and the brain refers to the child "eyes" in the same
// file, so a copy can be checked for references that still point at the original.
class TemplateLoadingTest : public ContentTest {
 protected:
  // Calls Ready() before the files are added, so tests built on this fixture register no checks
  // and only add their own templates and scenes.
  void SetUp() override {
    Ready();
    AssetFile("stats/Grunt", "EnemyStats", R"({"speed": 2, "displayName": "Grunt"})");
    Template("templates/Enemy", R"({"name": "Enemy", "tag": "Enemy", "id": "enemy",
      "components": [{"type": "Health", "id": "hp", "settings": {"max": 50}},
                     {"type": "EnemyBrain", "id": "brain", "settings": {"eyes": "eyes", "stats": "stats/Grunt"}},
                     {"type": "Marker", "settings": {"label": "enemy"}}],
      "children": [{"name": "Eyes", "id": "eyes", "transform": {"position": [0, 1.7, 0]}}]})");
  }
};

TEST_F(TemplateLoadingTest, InstancesAreIndependentCopiesWithTheirOwnOverrides) {
  // The keys of "overrides" are ids inside the template. "hp" is a component, so its value holds
  // settings directly. The empty key stands for the root object of the instance, so its value is
  // first split by component type. "eyes" with an empty object changes nothing and is no error.
  Scene("A", R"([
    {"template": "templates/Enemy", "id": "plain"},
    {"template": "templates/Enemy", "name": "Boss", "tag": "Boss", "transform": {"position": [5, 0, 0]},
     "overrides": {"hp": {"max": 400}, "": {"EnemyBrain": {"tint": [1, 0, 0]}}, "eyes": {}},
     "components": [{"type": "Marker", "settings": {"label": "extra"}}],
     "children": [{"name": "Crown"}]}])");
  LoadNow("A");
  GameObject* plain = world.FindByName("Enemy");
  GameObject* boss = world.FindWithTag("Boss");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->name(), "Boss");
  // The plain instance must keep the template's 50 although its sibling was set to 400. An
  // override that wrote into the cached template could leak into other instances.
  EXPECT_FLOAT_EQ(plain->GetComponent<Health>()->max, 50.0f);
  EXPECT_FLOAT_EQ(boss->GetComponent<Health>()->max, 400.0f);
  // The colour was written with three numbers, so alpha takes the value 1.
  EXPECT_EQ(boss->GetComponent<EnemyBrain>()->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(boss->transform().position(), Vec3(5, 0, 0));
  // References inside each instance point into that instance.
  EXPECT_EQ(plain->GetComponent<EnemyBrain>()->eyes.get(), &Child(*plain, "Eyes")->transform());
  // A copy that kept the template's own pointers would fail both of these checks, as the two
  // instances would then share one "Eyes" transform.
  EXPECT_EQ(boss->GetComponent<EnemyBrain>()->eyes.get(), &Child(*boss, "Eyes")->transform());
  // Assets are shared, not copied.
  EXPECT_EQ(plain->GetComponent<EnemyBrain>()->stats, boss->GetComponent<EnemyBrain>()->stats);
  // Added components and children.
  std::vector<Marker*> markers;
  // The template's own marker comes first and the one added by the scene is appended after it, so
  // "extra" is at index 1.
  boss->GetComponents(markers);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[1]->label, "extra");
  EXPECT_NE(Child(*boss, "Crown"), nullptr);
}

TEST_F(TemplateLoadingTest, OverrideValuesReferToTheIncludingFile) {
  Template("templates/Watcher",
           R"({"name": "Watcher", "components": [{"type": "AllKinds", "id": "kinds", "settings": {"object": "self"}}],
                                   "children": [{"name": "Self", "id": "self"}]})");
  // The id "self" exists both here and in the template, for different objects, so a lookup in the
  // wrong file would silently find Target. "boss" exists only in the scene, and its instance is
  // listed after the one that refers to it.
  Scene("A", R"([{"name": "Target", "id": "self"},
                 {"template": "templates/Watcher", "overrides": {"kinds": {"marker": "boss"}}},
                 {"template": "templates/Enemy", "id": "boss"}])");
  LoadNow("A");
  auto* kinds = world.FindFirst<AllKinds>();
  ASSERT_NE(kinds, nullptr);
  // "self" in the template means the template's own child; "boss" in the override means the scene's instance.
  EXPECT_EQ(kinds->object.get(), Child(kinds->gameObject(), "Self"));
  // "boss" names the root object of an instance, but the field wants a Marker, so the reference
  // ends at the marker that the instance got from its template.
  EXPECT_EQ(kinds->marker.get(), world.FindWithTag("Enemy")->GetComponent<Marker>());
}

// Values pass through up to three layers, and the outermost one that names a setting wins. Enemy
// starts at 50. Squad sets left to 60, the scene sets right to 70, and BigEnemy sets its own to
// 900.
TEST_F(TemplateLoadingTest, TemplatesNestAndVariantsOverrideTheirBase) {
  Template("templates/Squad", R"({"name": "Squad", "children": [
      {"template": "templates/Enemy", "id": "left", "overrides": {"hp": {"max": 60}}},
      {"template": "templates/Enemy", "id": "right"}]})");
  Template("templates/BigEnemy",
           R"({"template": "templates/Enemy", "name": "Big", "overrides": {"hp": {"max": 900}}})");
  // "right" is the id that Squad gives to its nested instance, and it names an object, so the
  // override continues with the component type and then the setting.
  Scene("A", R"([{"template": "templates/Squad", "overrides": {"right": {"Health": {"max": 70}}}},
                 {"template": "templates/BigEnemy", "overrides": {"": {"Health": {"invulnerable": true}}}}])");
  LoadNow("A");
  std::vector<GameObject*> enemies;
  world.FindAllWithTag("Enemy", enemies);
  // The tag comes from the base template, so it also finds the nested instances and the variant.
  // The indexes below depend on the enemies being listed in scene order: left, right, Big.
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_FLOAT_EQ(enemies[0]->GetComponent<Health>()->max, 60.0f);
  EXPECT_FLOAT_EQ(enemies[1]->GetComponent<Health>()->max, 70.0f);
  EXPECT_EQ(enemies[2]->name(), "Big");
  // The scene's override of this instance names only invulnerable. Overrides merge setting by
  // setting, so the variant's 900 has to survive it.
  EXPECT_FLOAT_EQ(enemies[2]->GetComponent<Health>()->max, 900.0f);
  EXPECT_TRUE(enemies[2]->GetComponent<Health>()->invulnerable);
}

// A setting of the form {"template": path} points at the cached template and adds no copy to the
// scene; with an "id" it points at that component inside the template. The same path as an entry
// of "objects" would make an instance instead.
TEST_F(TemplateLoadingTest, TemplateReferencesNameTheCachedTemplateAndSpawningCopiesIt) {
  Scene("A", R"([{"name": "Spawner", "components": [{"type": "Spawner", "settings": {
      "waves": [{"count": 3, "mandatory": [{"template": "templates/Enemy", "id": "brain"}]}],
      "door": {"template": "templates/Enemy"}}}]}])");
  LoadNow("A");
  auto* spawner = world.FindFirst<Spawner>();
  GameObject* templateRoot = library->LoadTemplate("templates/Enemy");
  ASSERT_NE(templateRoot, nullptr);
  EXPECT_EQ(spawner->door.get(), templateRoot);
  EnemyBrain* brainTemplate = spawner->waves[0].mandatory[0].get();
  EXPECT_EQ(brainTemplate, templateRoot->GetComponent<EnemyBrain>());
  EXPECT_FALSE(templateRoot->activeInHierarchy());
  EXPECT_EQ(Journaled("enemy:Create"), 0);  // templates never run hooks

  // Spawning from a component copies the whole object it sits on and returns the matching
  // component of the copy.
  EnemyBrain* copy = world.Spawn(*brainTemplate, Pose{Vec3(10, 0, 0)});
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, brainTemplate);
  // No frame has run since Spawn(), so Create must have been called during the spawn itself. The
  // count is exactly 1 because the template never ran it.
  EXPECT_EQ(Journaled("enemy:Create"), 1);
  // The reference inside the copy has been redirected to the copy's own child; it no longer points
  // at the template's.
  EXPECT_EQ(copy->eyes.get(), &Child(copy->gameObject(), "Eyes")->transform());
  EXPECT_EQ(copy->transform().position(), Vec3(10, 0, 0));
  EXPECT_EQ(library->LoadTemplate("templates/Enemy"), templateRoot);  // cached
  EXPECT_EQ(library->LoadTemplate<EnemyBrain>("templates/Enemy"), brainTemplate);
}

// Such references only work if a template can be found while its own references are still being
// resolved; otherwise Ping would load Pong and Pong would load Ping without end. References may
// form a ring because they copy nothing, unlike nested instances.
TEST_F(TemplateLoadingTest, TemplatesMayReferToThemselvesAndToEachOther) {
  Template("templates/Ping", R"({"name": "Ping", "components": [{"type": "AllKinds", "settings": {
      "object": {"template": "templates/Ping"}, "other": {"template": "templates/Pong"}}}]})");
  Template("templates/Pong", R"({"name": "Pong", "components": [{"type": "AllKinds", "settings": {
      "other": {"template": "templates/Ping"}}}]})");
  GameObject* ping = library->LoadTemplate("templates/Ping");
  GameObject* pong = library->LoadTemplate("templates/Pong");
  ASSERT_NE(ping, nullptr);
  ASSERT_NE(pong, nullptr);
  EXPECT_EQ(ping->GetComponent<AllKinds>()->object.get(), ping);
  EXPECT_EQ(ping->GetComponent<AllKinds>()->other.get(), pong->GetComponent<AllKinds>());
  EXPECT_EQ(pong->GetComponent<AllKinds>()->other.get(), ping->GetComponent<AllKinds>());
}

TEST_F(TemplateLoadingTest, AssetsAreLoadedOnceAndSharedByPath) {
  Asset<EnemyStats> first = library->LoadAsset<EnemyStats>("stats/Grunt");
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->speed, 2.0f);
  EXPECT_EQ(library->LoadAsset<EnemyStats>("stats/Grunt"), first);
  // The template reached the asset through its own stats setting, yet it must hold the same object
  // as the direct load, not an equal copy.
  EXPECT_EQ(library->LoadTemplate<EnemyBrain>("templates/Enemy")->stats, first);
  LogCapture log;
  // The path is asked for twice because one attempt could not show that the failure is remembered.
  EXPECT_FALSE(library->LoadAsset<EnemyStats>("stats/Nope"));
  EXPECT_FALSE(library->LoadAsset<EnemyStats>("stats/Nope"));
  EXPECT_EQ(log.Count("stats/Nope.json"), 1);  // a broken resource is logged once
}

// Blue is written before Amber, so the result shows sorting and not the order of creation. The
// asset file Notes is skipped and the subfolder "old" is not entered, which leaves two templates.
TEST_F(TemplateLoadingTest, AFolderOfTemplatesLoadsInNameOrder) {
  Template("skins/Blue", R"({"name": "Blue"})");
  Template("skins/Amber", R"({"name": "Amber"})");
  AssetFile("skins/Notes", "EnemyStats", "{}");
  Template("skins/old/Grey", R"({"name": "Grey"})");
  std::vector<GameObject*> skins = library->LoadTemplates("skins");
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[0]->name(), "Amber");
  EXPECT_EQ(skins[1]->name(), "Blue");
  // The vectors hold pointers, so equality means that the second call returned the same cached
  // roots and did not load them again.
  EXPECT_EQ(library->LoadTemplates("Skins"), skins);  // spelled otherwise, found as a path would be
}

TEST_F(ContentLoadingTest, RecordChecksRunOnEveryValueOnceReferencesAreResolved) {
  std::vector<int> checked;
  // The check returns a message for a bad value and nullopt for a good one. It reads the mandatory
  // references, so if it ran before they were resolved, the message would be the "missing" one and
  // the comparison of the error text below would fail.
  checks.Add<Wave>([&](const Wave& wave) -> std::optional<std::string> {
    checked.push_back(wave.count);
    for (const Ref<EnemyBrain>& enemy : wave.mandatory)
      if (!enemy) return std::string("a mandatory enemy is missing");
    // The size is cast to int so that the comparison is signed. The first wave has count 0 and one
    // mandatory enemy, and 0 < 1 fails; the second has count 3 and none, and passes.
    if (wave.count < static_cast<int>(wave.mandatory.size())) return std::string("fewer enemies than mandatory ones");
    return std::nullopt;
  });
  Ready();
  Template("templates/Enemy", R"({"components": [{"type": "EnemyBrain", "id": "brain"}]})");
  Scene("A", R"([{"components": [{"type": "Spawner", "settings": {"waves": [
      {"count": 0, "mandatory": [{"template": "templates/Enemy", "id": "brain"}]}, {"count": 3}]}}]}])");
  ContentErrors errors;
  EXPECT_FALSE(library->BuildScene("A", errors));
  // Both waves were visited, in order, although the first one failed: a failed check does not stop
  // the others.
  EXPECT_EQ(checked, (std::vector<int>{0, 3}));
  EXPECT_EQ(errors.ToString(),
            "scenes/A.json: /objects/0/components/0/settings/waves/0: fewer enemies than mandatory ones\n");

  // With count 1 and no mandatory enemies the check passes. The list from the failed build is
  // passed in again, so success is judged by the returned value and not by that list.
  Scene("B", R"([{"components": [{"type": "Spawner", "settings": {"waves": [{"count": 1}]}}]}])");
  EXPECT_TRUE(library->BuildScene("B", errors));
}

TEST_F(ContentLoadingTest, ComponentChecksReportTheSettingAtFaultWhereItWasWritten) {
  // A component check returns a path relative to the component's settings plus a reason. An empty
  // path blames the settings as a whole, which suits a rule about two settings together. The
  // loader puts the file and the place where the value was written in front.
  checks.AddComponent<Health>([](const Health& health) -> std::optional<SettingsProblem> {
    if (health.max <= 0.0f) return SettingsProblem{"max", "must be above 0"};
    if (health.invulnerable && health.max > 1000.0f)
      return SettingsProblem{"", "an invulnerable health keeps its max low"};
    return std::nullopt;
  });
  checks.AddComponent<Spawner>([](const Spawner& spawner) -> std::optional<SettingsProblem> {
    // Stops at the first wave above 10. For counts 2 and 11 the loop index is 1, so the path
    // becomes "waves/1/count".
    for (std::size_t i = 0; i < spawner.waves.size(); ++i)
      if (spawner.waves[i].count > 10) return SettingsProblem{"waves/" + std::to_string(i) + "/count", "at most 10"};
    return std::nullopt;
  });
  Ready();
  Template("templates/Guard", R"({"components": [{"type": "Health", "id": "hp", "settings": {"max": 50}}]})");
  Template("templates/Ghost", R"({"components": [{"type": "Health", "settings": {"max": -1}}]})");
  // Guard is valid by itself with max 50; only the scene's override makes it 0. The check
  // therefore has to see the value after overriding, and the report has to name the override and
  // not the template.
  Scene("A", R"([{"template": "templates/Guard", "overrides": {"hp": {"max": 0}}},
                 {"components": [{"type": "Spawner", "settings": {"waves": [{"count": 2}, {"count": 11}]}}]},
                 {"components": [{"type": "Health", "settings": {"invulnerable": true, "max": 5000}}]}])");
  ContentErrors errors;
  EXPECT_FALSE(library->BuildScene("A", errors));
  // The override in the scene, a path below an array setting, and the settings as a whole.
  EXPECT_EQ(errors.ToString(),
            "scenes/A.json: /objects/0/overrides/hp/max: must be above 0\n"
            "scenes/A.json: /objects/1/components/0/settings/waves/1/count: at most 10\n"
            "scenes/A.json: /objects/2/components/0/settings: an invulnerable health keeps its max low\n");
  // A template's own value, reported in the template; the template does not load.
  ContentErrors ghost;
  EXPECT_EQ(library->LoadTemplate("templates/Ghost", ghost), nullptr);
  EXPECT_EQ(ghost.ToString(), "templates/Ghost.json: /root/components/0/settings/max: must be above 0\n");

  // Guard without overrides and a Health with only its defaults both have to pass, so the default
  // max must be above 0.
  Scene("B", R"([{"template": "templates/Guard"}, {"components": [{"type": "Health"}]}])");
  ContentErrors none;
  EXPECT_TRUE(library->BuildScene("B", none)) << none.ToString();
}

TEST_F(ContentLoadingTest, TheLayerTableAndBuildListAreRead) {
  Ready();
  const LayerTable& layers = library->layers();
  EXPECT_EQ(layers.IndexOf("Enemy"), 9);
  EXPECT_EQ(layers.NameOf(10), "Cover");
  EXPECT_EQ(layers.IgnoreRaycastLayer(), 2);
  // The pair is asked for in both orders because collision is symmetric.
  EXPECT_FALSE(layers.Collides(8, 10));
  EXPECT_FALSE(layers.Collides(10, 8));
  EXPECT_TRUE(layers.Collides(8, 9));
  const BuildSettings& build = library->build();
  EXPECT_EQ(build.IndexOf("B"), 1);
  EXPECT_EQ(build.IndexOf("S"), 3);  // no index: the next after the highest so far
  // NameAt() gives a pointer that is null for an index no scene has, as with 7 below. It is
  // dereferenced here without a test, so the build list must have a scene at index 2.
  EXPECT_EQ(*build.NameAt(2), "C");
  EXPECT_EQ(build.NameAt(7), nullptr);
}

}  // namespace
}  // namespace engine::testing
