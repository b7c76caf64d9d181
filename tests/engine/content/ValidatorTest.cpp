// The content validator: the documented example is clean, every problem is listed once, and
// modules can add checks.
#include <fstream>
#include <sstream>

#include "ContentFixture.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"

namespace engine::testing {
namespace {

const std::filesystem::path kData = SF_TEST_DATA_DIR;

// A file that cannot be opened gives an empty string and no error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ValidatorTest : public ContentTest {};

// The validator takes over the content source and needs neither the fixture's world nor its scene
// manager.
TEST_F(ValidatorTest, TheDocumentedExampleIsClean) {
  ContentValidator validator;
  auto report = validator.Validate(registry, loaders, std::make_unique<DirectoryContentSource>(kData / "example"));
  EXPECT_TRUE(report.errors.empty()) << report.errors.ToString();
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.templates, 1);
  EXPECT_EQ(report.assets, 1);
}

TEST_F(ValidatorTest, TheDocumentedExampleLoadsAsTheReadmeDescribes) {
  // Uses a world, library and manager of its own, so nothing from the fixture's content mixes with
  // the example. They are declared in order of dependence and therefore destroyed in reverse, the
  // manager first.
  World exampleWorld(registry);
  ContentLibrary example(exampleWorld, std::make_unique<DirectoryContentSource>(kData / "example"), loaders);
  ContentErrors errors;
  // The settings are loaded before the scene, which is then found by its name.
  ASSERT_TRUE(example.LoadSettings(errors)) << errors.ToString();
  SceneManager manager(exampleWorld, example);
  ASSERT_TRUE(manager.LoadSceneNow("Arena", LoadSceneMode::Single, errors)) << errors.ToString();
  GameObject* sentry = exampleWorld.FindByName("Sentry");
  ASSERT_NE(sentry, nullptr);
  // Health starts with a maximum of 100, so 200 can only have come from content.
  EXPECT_FLOAT_EQ(sentry->GetComponent<Health>()->max, 200.0f);
  EXPECT_EQ(sentry->GetComponent<EnemyBrain>()->tint, (Color{0.2f, 0.4f, 1.0f, 1.0f}));
  EXPECT_EQ(sentry->GetComponent<EnemyBrain>()->stats->displayName, "Grunt");
  auto* spawner = exampleWorld.FindFirst<Spawner>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_EQ(spawner->waves.size(), 2u);
  // Compares addresses: the wave refers to the component on the loaded template itself, not to a
  // copy or an instance in the scene.
  EXPECT_EQ(spawner->waves[0].mandatory[0].get(), example.LoadTemplate<EnemyBrain>("templates/Enemy"));
  EXPECT_EQ(spawner->waves[1].tier, Tier::Hard);
  EXPECT_EQ(spawner->spawnPoint->gameObject().name(), "Gate");
  EXPECT_EQ(spawner->door->name(), "Door");
  // The door is inactive, yet the spawner's reference to it was still resolved.
  EXPECT_FALSE(spawner->door->activeSelf());
  // Layers 0 and 10 give the bits 1 + 1024 = 1025.
  EXPECT_EQ(spawner->blockers.bits, (1u << 0) | (1u << 10));
  manager.UnloadAllNow();
}

// Each example file must appear in the README character for character, line ends included, so a
// change to one of them has to be made in both places.
TEST_F(ValidatorTest, TheReadmeShowsTheExampleFilesAsTheyAre) {
  const std::string readme = ReadText(std::filesystem::path(SF_SHIPPED_CONTENT_DIR) / "README.md");
  // Stops here when the README is missing or empty, instead of failing once per example file.
  ASSERT_FALSE(readme.empty());
  for (const char* file :
       {"layers.json", "build.json", "scenes/Arena.json", "templates/Enemy.json", "stats/Grunt.json"})
    EXPECT_NE(readme.find(ReadText(kData / "example" / file)), std::string::npos) << file;
}

TEST_F(ValidatorTest, EveryProblemIsListedOnceWithTheChecksModulesAdd) {
  auto source = std::make_unique<MemoryContentSource>();
  source->Set("layers.json", kTestLayers);
  source->Set("build.json", R"({"scenes": [{"name": "One", "index": 0}, {"name": "Two"}]})");
  // This template is used by both scenes. Its own problem must be listed once, while each scene
  // adds a line of its own for the object that needed it.
  source->Set("templates/Bad.json", R"({"kind": "template", "root": {"components": [{"type": "Nope"}]}})");
  source->Set("scenes/One.json", R"({"kind": "scene", "objects": [{"template": "templates/Bad"}]})");
  source->Set("scenes/Two.json", R"({"kind": "scene", "objects": [{"template": "templates/Bad"}, {"tag": "Player"}]})");
  source->Set("input/actions.json", R"({"kind": "inputActions", "actions": []})");
  source->Set("models/box.json", R"({"bones": []})");
  source->Set("misc/odd.json", R"({"kind": "scene", "objects": []})");
  source->Set("misc/strange.json", R"({"kind": "strange"})");
  source->Set("README.md", "not looked at");

  ContentValidator validator;
  std::vector<std::string> checkedScenes;
  // Runs only for scenes that loaded. It looks at the tags of root objects and not of their
  // children.
  validator.AddSceneCheck([&](const ContentValidator::SceneView& scene, ContentLibrary&, ContentErrors& errors) {
    checkedScenes.emplace_back(scene.name);
    bool player = false;
    for (const auto& root : scene.roots) player = player || root->CompareTag("Player");
    // With an empty path the message follows the file name directly, as the last comparison of
    // this test shows.
    if (!player) errors.Add(std::string(scene.file), "", "an arena needs an object tagged \"Player\"");
  });
  int actionFiles = 0;
  // Registering the kind is what lets the file pass: it adds a count and no error, while
  // "strange", which has no handler, is reported as unknown.
  validator.AddFileKind("inputActions", [&](const nlohmann::json&, const std::string&, ContentLibrary&,
                                            ContentErrors&) { ++actionFiles; });
  // The folder check takes over models/box.json, which has no "kind", and its own message is the
  // only one for that file.
  validator.AddFolder("models", [](const std::string& file, ContentLibrary&, ContentErrors& errors) {
    errors.Add(file, "/bones", "a model needs bones");
  });
  auto report = validator.Validate(registry, loaders, std::move(source));

  EXPECT_EQ(report.errors.Count("templates/Bad.json: /root/components/0/type: unknown component type 'Nope'"), 1)
      << report.errors.ToString();
  EXPECT_TRUE(
      report.errors.Contains("scenes/One.json: /objects/0/template: the template 'templates/Bad' did not load"));
  EXPECT_TRUE(
      report.errors.Contains("scenes/Two.json: /objects/0/template: the template 'templates/Bad' did not load"));
  EXPECT_TRUE(report.errors.Contains("models/box.json: /bones: a model needs bones"));
  EXPECT_TRUE(report.errors.Contains("misc/odd.json: a scene file must be scenes/<name>.json"));
  EXPECT_TRUE(report.errors.Contains("misc/strange.json: /kind: unknown kind 'strange'"));
  // One from the template, one from each of the two scenes, one from the model and two from misc
  // make six. README.md adds nothing.
  EXPECT_EQ(report.errors.size(), 6u);
  EXPECT_EQ(actionFiles, 1);
  EXPECT_TRUE(checkedScenes.empty());  // neither scene loaded, so neither was checked

  // With the template fixed, both scenes load and the scene check runs on each.
  auto fixed = std::make_unique<MemoryContentSource>();
  // A new source is needed because the first was moved into the validator. The validator itself is
  // used again and keeps its added checks.
  fixed->Set("layers.json", kTestLayers);
  fixed->Set("build.json", R"({"scenes": [{"name": "One", "index": 0}, {"name": "Two"}]})");
  fixed->Set("scenes/One.json", R"({"kind": "scene", "objects": [{"name": "Nobody"}]})");
  fixed->Set("scenes/Two.json", R"({"kind": "scene", "objects": [{"tag": "Player"}]})");
  report = validator.Validate(registry, loaders, std::move(fixed));
  // Compares the whole text, so any further problem would fail the test. Scene Two has a tagged
  // object and adds no line.
  EXPECT_EQ(report.errors.ToString(), "scenes/One.json: an arena needs an object tagged \"Player\"\n");
  // The list was still empty after the first run, so these names come from the second run alone,
  // one per scene.
  EXPECT_EQ(checkedScenes, (std::vector<std::string>{"One", "Two"}));
}

// Two paths that differ only in case are one path on a case-insensitive file system: the second
// of each pair (files or folders, whatever they hold) is reported once, under its own name.
TEST_F(ValidatorTest, PathsThatDifferOnlyInCaseAreReported) {
  // `expected` is the complete list of problems for these files; an empty list means there must be
  // none.
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> expected;
  };
  // The first case is the control, with names that differ in more than case. In the second, the
  // folders clash at the top level, so one line names the folder "templates" although two files
  // lie below it. The last two clash in the file name, once for JSON and once for plain text.
  const std::vector<Case> cases = {
      {{"templates/A.json", "templates/B.json"}, {}},
      {{"Templates/Menus/A.json", "templates/enemies/B.json", "templates/enemies/C.json"},
       {"templates: differs from 'Templates' only in case; the two are one path on a case-insensitive file system"}},
      {{"sprites/Star.json", "sprites/star.json"},
       {"sprites/star.json: differs from 'sprites/Star.json' only in case; the two are one path on a case-insensitive "
        "file system"}},
      {{"notes/README.md", "notes/readme.md"},
       {"notes/readme.md: differs from 'notes/README.md' only in case; the two are one path on a case-insensitive file "
        "system"}},
  };
  for (const Case& c : cases) {
    auto source = std::make_unique<MemoryContentSource>();
    source->Set("layers.json", kTestLayers);
    // Valid content with a single empty scene, so the files of the case are the only possible
    // source of problems.
    source->Set("build.json", R"({"scenes": [{"name": "One", "index": 0}]})");
    source->Set("scenes/One.json", R"({"kind": "scene", "objects": []})");
    // JSON files get a valid empty template and others plain text, so their contents add no
    // problems to the list.
    for (const std::string& file : c.files)
      source->Set(file, file.ends_with(".json") ? R"({"kind": "template", "root": {}})" : "notes");
    ContentValidator validator;
    const ContentValidator::Report report = validator.Validate(registry, loaders, std::move(source));
    std::vector<std::string> listed;
    for (const ContentError& error : report.errors.list()) listed.push_back(error.ToString());
    // Compares order and number as well as text; the first file name tells which case failed.
    EXPECT_EQ(listed, c.expected) << c.files.front();
  }
}

}  // namespace
}  // namespace engine::testing
