// Every kind of content fault yields a precise "file: /json/pointer: reason" and no objects.
#include "ContentFixture.h"

namespace engine::testing {
namespace {

// One faulty set of files and a text that must occur in one of the reported lines. The name also
// becomes part of the test's name, so it must stay unique once its punctuation has been replaced.
struct FaultCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // added to a valid base
  const char* expected;                                    // one reported line contains it
};

// Takes the complete array with its brackets, so the first object is reported as /objects/0.
std::string SceneOf(const std::string& objects) { return R"({"kind": "scene", "objects": )" + objects + "}"; }
// Takes a single object, not an array, so places inside a template begin with /root.
std::string TemplateOf(const std::string& root) { return R"({"kind": "template", "root": )" + root + "}"; }
// Wraps the settings in the first component of the first object. A fault in "speed", for example,
// is then reported at /objects/0/components/0/settings/speed, and the expected texts below depend
// on this.
std::string AllKindsWith(const std::string& settings) {
  return SceneOf(R"([{"name": "Holder", "components": [{"type": "AllKinds", "settings": )" + settings + "}]}]");
}
// Builds from the inside out: it starts with the leaf and wraps one more parent around it on each
// turn, so a depth of 1 gives a parent with one leaf. The result has depth + 1 levels, so a depth
// of 70 gives 71, above the limit of 64.
std::string NestedChildren(int depth) {
  std::string text = R"({"name": "leaf"})";
  for (int i = 0; i < depth; ++i) text = R"({"name": "n", "children": [)" + text + "]}";
  return text;
}

// The list is a local static, built on the first call, so it is ready whenever the test suite asks
// for its size or for a name. A new fault needs only a new entry here, since the range of the
// suite follows the size of the list.
const std::vector<FaultCase>& Cases() {
  static const std::vector<FaultCase> cases = {
      {"syntax error gives line and column",
       {{"scenes/S.json", "{\"kind\": \"scene\",\n  \"objects\": [ tru ]}"}},
       "scenes/S.json: line 2, column 19: syntax error while parsing value - invalid literal"},
      {"unterminated document",
       {{"scenes/S.json", "{\"kind\": \"scene\", \"objects\": ["}},
       "scenes/S.json: line 1, column 31: syntax error while parsing value - unexpected end of input"},
      {"repeated key",
       {{"scenes/S.json", SceneOf(R"([{"name": "a", "tag": "x", "name": "b"}])")}},
       "scenes/S.json: /objects/0: the key 'name' appears twice"},
      {"document is not an object",
       {{"scenes/S.json", "[1, 2]"}},
       "scenes/S.json: expected an object with \"kind\": \"scene\""},
      {"scene file of another kind",
       {{"scenes/S.json", TemplateOf(R"({"name": "x"})")}},
       "scenes/S.json: /kind: expected \"scene\", this is a template file"},
      {"unknown top-level key",
       {{"scenes/S.json", R"({"kind": "scene", "objects": [], "lights": []})"}},
       "scenes/S.json: /lights: unknown key 'lights'"},
      {"unknown object key",
       {{"scenes/S.json", SceneOf(R"([{"name": "a", "colour": "red"}])")}},
       "scenes/S.json: /objects/0/colour: unknown key 'colour'"},
      {"unknown component type",
       {{"scenes/S.json", SceneOf(R"([{"components": [{"type": "Helth"}]}])")}},
       "scenes/S.json: /objects/0/components/0/type: unknown component type 'Helth'"},
      {"abstract component type",
       {{"scenes/S.json", SceneOf(R"([{"components": [{"type": "AbstractPart"}]}])")}},
       "scenes/S.json: /objects/0/components/0/type: component type 'AbstractPart' cannot be created (it is abstract)"},
      {"unknown setting",
       {{"scenes/S.json", SceneOf(R"([{"components": [{"type": "Health", "settings": {"maxx": 5}}]}])")}},
       "scenes/S.json: /objects/0/components/0/settings/maxx: Health has no setting 'maxx'"},
      {"number given a string",
       {{"scenes/S.json", AllKindsWith(R"({"speed": "fast"})")}},
       "scenes/S.json: /objects/0/components/0/settings/speed: expected a number, got a string"},
      {"integer given a fraction",
       {{"scenes/S.json", AllKindsWith(R"({"count": 1.5})")}},
       "/objects/0/components/0/settings/count: expected an integer, got a number"},
      {"integer out of range",
       {{"scenes/S.json", AllKindsWith(R"({"count": 3000000000})")}},
       "/settings/count: the integer does not fit 32 bits"},
      {"bool given a number",
       {{"scenes/S.json", AllKindsWith(R"({"flag": 1})")}},
       "/settings/flag: expected a bool, got an integer"},
      {"string given null",
       {{"scenes/S.json", AllKindsWith(R"({"text": null})")}},
       "/settings/text: expected a string, got null"},
      {"vector of the wrong size",
       {{"scenes/S.json", AllKindsWith(R"({"v3": [1, 2]})")}},
       "/settings/v3: expected [x, y, z]"},
      {"bad colour",
       {{"scenes/S.json", AllKindsWith(R"({"color": "#12345"})")}},
       "/settings/color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"bad enum name",
       {{"scenes/S.json", AllKindsWith(R"({"tier": "Hardd"})")}},
       "/objects/0/components/0/settings/tier: 'Hardd' is not a Tier (one of Easy, Medium, Hard, Elite)"},
      {"enum given a number",
       {{"scenes/S.json", AllKindsWith(R"({"tier": 2})")}},
       "/settings/tier: expected a Tier name, got an integer"},
      {"unknown record field",
       {{"scenes/S.json", AllKindsWith(R"({"wave": {"cnt": 2}})")}},
       "/objects/0/components/0/settings/wave/cnt: Wave has no field 'cnt'"},
      {"bad array element",
       {{"scenes/S.json", AllKindsWith(R"({"numbers": [1, "two"]})")}},
       "/objects/0/components/0/settings/numbers/1: expected an integer, got a string"},
      {"bad element deep in records",
       {{"scenes/S.json", AllKindsWith(R"({"waves": [{"count": 1}, {"tier": "Hard", "count": true}]})")}},
       "/settings/waves/1/count: expected an integer, got a bool"},
      {"unknown layer in a mask",
       {{"scenes/S.json", AllKindsWith(R"({"mask": ["Default", "Nope"]})")}},
       "/settings/mask/1: unknown layer 'Nope' (see layers.json)"},
      {"unknown layer of an object",
       {{"scenes/S.json", SceneOf(R"([{"layer": "Nope"}])")}},
       "scenes/S.json: /objects/0/layer: unknown layer 'Nope' (see layers.json)"},
      {"layer number out of range",
       {{"scenes/S.json", SceneOf(R"([{"layer": 32}])")}},
       "/objects/0/layer: expected a layer name or a number 0-31"},
      {"bad transform",
       {{"scenes/S.json", SceneOf(R"([{"transform": {"position": [1, "a", 3]}}])")}},
       "scenes/S.json: /objects/0/transform/position: expected [x, y, z]"},
      {"dangling reference",
       {{"scenes/S.json", AllKindsWith(R"({"object": "ghost"})")}},
       "scenes/S.json: /objects/0/components/0/settings/object: no object or component with id 'ghost' in this file"},
      {"reference to a component of another type",
       {{"scenes/S.json",
         SceneOf(
             R"([{"components": [{"type": "AllKinds", "settings": {"marker": "hp"}}, {"type": "Health", "id": "hp"}]}])")}},
       "/objects/0/components/0/settings/marker: 'hp' is a Health, not a Marker"},
      {"reference to an object without the component",
       {{"scenes/S.json",
         SceneOf(
             R"([{"name": "Plain", "id": "plain"}, {"components": [{"type": "AllKinds", "settings": {"marker": "plain"}}]}])")}},
       "/objects/1/components/0/settings/marker: 'plain' (object 'Plain') has no Marker component"},
      {"reference of the wrong form",
       {{"scenes/S.json", AllKindsWith(R"({"object": 5})")}},
       "/settings/object: expected null, the id of an object or component of this file, or {\"template\": path}"},
      {"missing template instance",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/Nope"}])")}},
       "scenes/S.json: /objects/0/template: no template 'templates/Nope' (templates/Nope.json does not exist)"},
      {"instance of a scene file",
       {{"scenes/S.json", SceneOf(R"([{"template": "scenes/A"}])")}, {"scenes/A.json", SceneOf("[]")}},
       "scenes/S.json: /objects/0/template: 'scenes/A' is a scene file, not a template"},
      {"template path that leaves the content folder",
       {{"scenes/S.json", SceneOf(R"([{"template": "../secrets"}])")}},
       "scenes/S.json: /objects/0/template: expected a template path such as \"templates/Enemy\""},
      {"missing template reference",
       {{"scenes/S.json", AllKindsWith(R"({"marker": {"template": "templates/Nope"}})")}},
       "/settings/marker: no template 'templates/Nope' (templates/Nope.json does not exist)"},
      {"reference to an unknown id of a template",
       {{"scenes/S.json", AllKindsWith(R"({"marker": {"template": "templates/T", "id": "nope"}})")},
        {"templates/T.json", TemplateOf(R"({"name": "T"})")}},
       "/settings/marker: the template 'templates/T' has no object or component with id 'nope'"},
      {"broken template named where it is used",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/T"}])")},
        {"templates/T.json", TemplateOf(R"({"components": [{"type": "Nope"}]})")}},
       "scenes/S.json: /objects/0/template: the template 'templates/T' did not load"},
      {"broken template's own problem",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/T"}])")},
        {"templates/T.json", TemplateOf(R"({"components": [{"type": "Health", "settings": {"max": "x"}}]})")}},
       "templates/T.json: /root/components/0/settings/max: expected a number, got a string"},
      {"missing asset",
       {{"scenes/S.json", AllKindsWith(R"({"stats": "stats/Nope"})")}},
       "/settings/stats: no asset 'stats/Nope' (stats/Nope.json does not exist)"},
      {"asset of an unknown type",
       {{"scenes/S.json", AllKindsWith(R"({"stats": "stats/X"})")},
        {"stats/X.json", R"({"kind": "asset", "type": "Nope", "settings": {}})"}},
       "stats/X.json: /type: unknown asset type 'Nope'"},
      {"asset with a bad field",
       {{"scenes/S.json", AllKindsWith(R"({"stats": "stats/X"})")},
        {"stats/X.json", R"({"kind": "asset", "type": "EnemyStats", "settings": {"speed": "fast"}})"}},
       "stats/X.json: /settings/speed: expected a number, got a string"},
      {"asset path of the wrong form",
       {{"scenes/S.json", AllKindsWith(R"({"stats": 3})")}},
       "/settings/stats: expected an asset path"},
      {"cycle of template instances",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/A"}])")},
        {"templates/A.json", TemplateOf(R"({"children": [{"template": "templates/B"}]})")},
        {"templates/B.json", TemplateOf(R"({"children": [{"template": "templates/A"}]})")}},
       "templates/B.json: /root/children/0/template: template instances form a cycle: templates/A.json -> "
       "templates/B.json -> templates/A.json"},
      {"template that contains itself",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/A"}])")},
        {"templates/A.json", TemplateOf(R"({"children": [{"template": "templates/A"}]})")}},
       "templates/A.json: /root/children/0/template: template instances form a cycle: templates/A.json -> templates/A.json"},
      {"duplicate object ids",
       {{"scenes/S.json", SceneOf(R"([{"id": "door"}, {"children": [{"id": "door"}]}])")}},
       "scenes/S.json: /objects/1/children/0/id: the id 'door' is already used at /objects/0/id"},
      {"object and component sharing an id",
       {{"scenes/S.json", SceneOf(R"([{"id": "x", "components": [{"type": "Health", "id": "x"}]}])")}},
       "/objects/0/components/0/id: the id 'x' is already used at /objects/0/id"},
      {"override of an unknown id",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/T", "overrides": {"nope": {}}}])")},
        {"templates/T.json", TemplateOf(R"({"name": "T"})")}},
       "scenes/S.json: /objects/0/overrides/nope: the template has no object or component with id 'nope'"},
      {"override of a missing component",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/T", "overrides": {"": {"Marker": {"label": "x"}}}}])")},
        {"templates/T.json", TemplateOf(R"({"name": "Enemy"})")}},
       "scenes/S.json: /objects/0/overrides//Marker: the object 'Enemy' has no Marker component"},
      {"override of an unknown setting",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/T", "overrides": {"hp": {"maxx": 1}}}])")},
        {"templates/T.json", TemplateOf(R"({"components": [{"type": "Health", "id": "hp"}]})")}},
       "scenes/S.json: /objects/0/overrides/hp/maxx: Health has no setting 'maxx'"},
      {"override with a bad value",
       {{"scenes/S.json", SceneOf(R"([{"template": "templates/T", "overrides": {"hp": {"max": "x"}}}])")},
        {"templates/T.json", TemplateOf(R"({"components": [{"type": "Health", "id": "hp"}]})")}},
       "scenes/S.json: /objects/0/overrides/hp/max: expected a number, got a string"},
      {"overrides without a template",
       {{"scenes/S.json", SceneOf(R"([{"overrides": {}}])")}},
       "scenes/S.json: /objects/0/overrides: overrides belong to template instances (add \"template\")"},
      {"document nested too deep",
       {{"scenes/S.json", AllKindsWith(R"({"grid": )" + std::string(100000, '[') + std::string(100000, ']') + "}")}},
       "scenes/S.json: /objects/0/components/0/settings/grid/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
      {"objects nested too deep",
       {{"scenes/S.json", SceneOf("[" + NestedChildren(70) + "]")}},
       "objects nest deeper than 64 levels"},
  };
  // Returned by reference to an object that lives until the program ends, so tests may keep
  // references to single cases.
  return cases;
}

// The parameter is an index into Cases() and not the case itself. WithParamInterface is added next
// to ContentTest so that one fixture serves both the parameterised test and the plain ones further
// down. Those plain tests must not call GetParam(), as they have no parameter.
class LoadErrorsTest : public ContentTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LoadErrorsTest, AFaultIsReportedPreciselyAndNothingIsBuilt) {
  const FaultCase& fault = Cases()[GetParam()];
  Ready();
  // The faulty files go in after Ready(), on top of the valid base, and BuildScene() reads them
  // from there. Put() takes the full file name with its extension and the raw text, which lets a
  // case supply broken JSON.
  for (const auto& [file, text] : fault.files) Put(file, text);
  ContentErrors errors;
  // The scene "S" is built in all cases, also where the fault lies in a template or an asset that
  // it uses: a fault there has to make the scene fail too.
  EXPECT_FALSE(library->BuildScene("S", errors).has_value()) << fault.name;
  // Other lines may be reported as well. A broken template, for instance, yields a line for its
  // own fault and another for the scene that uses it, and two separate cases look for one of them
  // each.
  EXPECT_TRUE(errors.Contains(fault.expected)) << fault.name << "\nexpected: " << fault.expected << "\ngot:\n"
                                               << errors.ToString();
  // Some cases contain a valid object next to the faulty one, such as "Plain", so this also shows
  // that no part of a failed scene reaches the world.
  EXPECT_EQ(world.objectCount(), 0);
}

// The range excludes its end, so the indexes run from 0 to the last case.
INSTANTIATE_TEST_SUITE_P(EveryFaultKind, LoadErrorsTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           // A copy, because the characters are replaced in place and the list
                           // itself is const.
                           std::string name = Cases()[param.param].name;
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "broken template's own problem" becomes
                           // "broken_template_s_own_problem". The cast to unsigned char is needed
                           // because isalnum() is undefined for negative values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(LoadErrorsTest, EveryProblemOfAFileIsReportedNotOnlyTheFirst) {
  Ready();
  // Holds five faults: the unknown type "Helth", a bool for max, the unknown setting maxx, the
  // unknown layer, and the id "a" used twice. Reading has to go on after a bad component, a bad
  // setting and a bad object to find them all.
  Scene("S", R"([{"components": [{"type": "Helth"}, {"type": "Health", "settings": {"max": true, "maxx": 1}}]},
                 {"layer": "Nope", "id": "a"}, {"id": "a"}])");
  ContentErrors errors;
  EXPECT_FALSE(library->BuildScene("S", errors));
  EXPECT_EQ(errors.size(), 5u) << errors.ToString();
}

TEST_F(LoadErrorsTest, AMissingSceneFileIsReported) {
  Ready();
  ContentErrors errors;
  EXPECT_FALSE(library->BuildScene("S", errors));
  // There is no document to point into, so the line has no pointer, only the file name and where
  // it was looked for. The whole text is compared, so nothing else may be reported.
  EXPECT_EQ(errors.ToString(), "scenes/S.json: the scene file does not exist in memory\n");
}

// A load in Single mode replaces the running scene, so the old one may be given up only once the
// new one has been built without errors.
TEST_F(LoadErrorsTest, AFailedLoadLeavesTheRunningSceneUntouched) {
  Ready();
  Scene("A", R"([{"name": "Keeper", "components": [{"type": "Marker", "settings": {"label": "keeper"}}]}])");
  // The first object is valid and the second is not. A loader that created objects as it read them
  // would leave "Half" behind.
  Scene(
      "B",
      R"([{"name": "Half", "components": [{"type": "Marker"}]}, {"components": [{"type": "Health", "settings": {"max": "x"}}]}])");
  LoadNow("A");
  // Drops the entries that loading A itself wrote, so whatever is in the journal afterwards comes
  // from the failed load.
  HookJournal().clear();
  ContentErrors errors;
  EXPECT_FALSE(scenes->LoadSceneNow("B", LoadSceneMode::Single, errors));
  EXPECT_NE(world.FindByName("Keeper"), nullptr);
  EXPECT_EQ(world.FindByName("Half"), nullptr);
  // An empty journal means that no journaled hook ran: Keeper was not torn down and rebuilt, and
  // the marker on Half was never created.
  EXPECT_TRUE(HookJournal().empty());
  // Scene A has build index 0 and B has 1, so the active scene has not changed either.
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 0);
}

// Does not call Ready(), but writes its own broken settings files and calls LoadSettings()
// directly, so that the errors can be inspected.
TEST_F(LoadErrorsTest, BrokenLayerAndBuildFilesAreReported) {
  Put("layers.json", R"({"layers": {"Default": 0, "Twice": 0, "Far": 40}, "ignoreRaycast": "Gone",
                         "ignoreCollisions": [["Default", "Nope"]]})");
  // The second entry takes the index of the first, the third repeats the name "A", and the fourth
  // has a "/" in its name. Entries are reported by their position in the list, counted from 0.
  BuildList(R"([{"name": "A", "index": 0}, {"name": "B", "index": 0}, {"name": "A"}, {"name": "x/y"}])");
  ContentErrors errors;
  // One call has to report the problems of both files: faults in layers.json must not keep
  // build.json from being read.
  EXPECT_FALSE(library->LoadSettings(errors));
  EXPECT_TRUE(errors.Contains("layers.json: /layers/Twice: layer 0 is already named \"Default\"")) << errors.ToString();
  EXPECT_TRUE(errors.Contains("layers.json: /layers/Far: expected a layer index from 0 to 31"));
  EXPECT_TRUE(errors.Contains("layers.json: /ignoreRaycast: no layer is named \"Gone\""));
  // The place ends in 0/1 because the unknown name is the second one of the first pair.
  EXPECT_TRUE(errors.Contains("layers.json: /ignoreCollisions/0/1: no layer is named \"Nope\""));
  EXPECT_TRUE(errors.Contains("build.json: /scenes/1: build index 0 is already used by 'A'"));
  EXPECT_TRUE(errors.Contains("build.json: /scenes/2/name: the scene 'A' is listed twice"));
  EXPECT_TRUE(errors.Contains("build.json: /scenes/3/name: expected a scene name (a file name without '/')"));
}

}  // namespace
}  // namespace engine::testing
