// Bad content records: every case must be refused with the exact "file: /pointer: reason".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/AnimationLibrary.h"

namespace engine {
namespace {

// Selects the loader that reads x.json. The switch in the test has no default, so a new kind also
// needs a branch there; without one the error list stays empty and the row fails.
enum class Kind { Model, Clip, Controller };

// One record that must be refused. Rows fill the fields by position, so reordering the fields
// means reordering the whole table.
struct Case {
  // Becomes the last part of the test's name, with every character other than a letter or digit
  // turned into an underscore. Names must still differ after that: "scale rate" and "scale-rate"
  // would collide.
  const char* name;
  Kind kind;
  const char* text;      // the record loaded, as "x.json"
  // Compared as a prefix, so a row may stop before wording it does not want to fix, as the syntax
  // error row does after "invalid JSON: ". The leading file name is the file at fault, which is
  // not always x.json: a broken reference can be reported under none.json or broken.json.
  const char* expected;  // one of the reported lines
};

// Valid model served as model.json. Its bone names matter to several rows: the include clash row
// declares a second "Arm", and the clip fixtures are accepted or refused by whether their bone is
// in this list.
const char* const kModel = R"({"name": "m", "bones": [{"name": "Root"}, {"name": "Arm", "parent": "Root"}]})";
// Valid clip served as clip.json. It keys only "Arm", which the model above has, so a controller
// row that plays it is refused for its own mistake and not for the clip.
const char* const kClip =
    R"({"name": "c", "duration": 1, "loop": true, "tracks": [{"bone": "Arm", "rotation": {"keys": [[0, 0, 0, 0]]}}]})";

// Rows run through models, then clips, then controllers. Array positions in a pointer count from
// zero: /tracks/0/position/keys/1/0 is the first number, the time, of the second key in the first
// track. A missing field is reported at the place where it should have been. Some rows sit exactly
// on a rule's edge: "unknown parent" names a bone that exists but is listed later, and "thresholds
// out of order" repeats 1, so equal thresholds are refused as well.
const std::vector<Case> kCases = {
    {"syntax error", Kind::Model, R"({"name": "m", "bones": [)", "x.json: /: invalid JSON: "},
    {"not an object", Kind::Model, R"([1, 2])", "x.json: /: expected an object"},
    {"missing name", Kind::Model, R"({"bones": [{"name": "A"}]})", "x.json: /name: missing field"},
    {"unknown field", Kind::Model, R"({"name": "m", "bones": [{"name": "A", "colour": 1}]})",
     "x.json: /bones/0/colour: unknown field"},
    {"unknown parent", Kind::Model, R"({"name": "m", "bones": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
     "x.json: /bones/0/parent: unknown bone \"B\" (a parent must be listed before its children)"},
    {"duplicate bone", Kind::Model, R"({"name": "m", "bones": [{"name": "A"}, {"name": "A"}]})",
     "x.json: /bones/1/name: duplicate bone name \"A\""},
    {"bad shape", Kind::Model,
     R"({"name": "m", "bones": [{"name": "A", "parts": [{"shape": "cone", "size": [1, 1, 1], "material": "x"}]}]})",
     "x.json: /bones/0/parts/0/shape: unknown shape \"cone\" (box, sphere, capsule, cylinder)"},
    {"bad size", Kind::Model,
     R"({"name": "m", "bones": [{"name": "A", "parts": [{"shape": "box", "size": [1, 1], "material": "x"}]}]})",
     "x.json: /bones/0/parts/0/size: expected an array of 3 numbers"},
    {"flat capsule", Kind::Model,
     R"({"name": "m", "bones": [{"name": "A", "parts": [{"shape": "capsule", "size": [1, 0.5, 1], "material": "x"}]}]})",
     "x.json: /bones/0/parts/0/size: a capsule's height (y) must be at least its diameter (x, z)"},
    {"missing material", Kind::Model,
     R"({"name": "m", "bones": [{"name": "A", "parts": [{"shape": "box", "size": [1, 1, 1]}]}]})",
     "x.json: /bones/0/parts/0/material: missing field"},
    {"zero scale", Kind::Model, R"({"name": "m", "bones": [{"name": "A", "scale": [1, 0, 1]}]})",
     "x.json: /bones/0/scale: scale components must be above 0"},
    {"missing include", Kind::Model, R"({"name": "m", "bones": [{"name": "A"}], "include": [{"model": "none.json"}]})",
     "none.json: /: cannot read the file"},
    {"include cycle", Kind::Model, R"({"name": "m", "bones": [{"name": "A"}], "include": [{"model": "x.json"}]})",
     "x.json: /: include cycle: the model includes itself"},
    {"include clash", Kind::Model, R"({"name": "m", "bones": [{"name": "Arm"}], "include": [{"model": "model.json"}]})",
     "x.json: /include/0/model: bone \"Arm\" of \"model.json\" already exists"},
    {"aim chain order", Kind::Model,
     R"({"name": "m", "bones": [{"name": "A"}, {"name": "B", "parent": "A"}],
         "aimChains": [{"name": "c", "tip": "B", "links": [{"bone": "B"}, {"bone": "A"}]}]})",
     "x.json: /aimChains/0/links/1/bone: each link must lie below the link before it"},
    {"aim tip", Kind::Model,
     R"({"name": "m", "bones": [{"name": "A"}, {"name": "B"}], "aimChains": [{"name": "c", "tip": "B", "links": [{"bone": "A"}]}]})",
     "x.json: /aimChains/0/tip: the tip must be the last link or lie below it"},

    {"zero duration", Kind::Clip, R"({"name": "c", "duration": 0})",
     "x.json: /duration: duration must be above 0 seconds"},
    {"keys out of order", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "position": {"keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}]})",
     "x.json: /tracks/0/position/keys/1/0: key times must increase"},
    {"key past the end", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "position": {"keys": [[0, 0, 0, 0], [1.5, 0, 0, 0]]}}]})",
     "x.json: /tracks/0/position/keys/1/0: key time 1.5 is outside the clip (0..1)"},
    {"malformed key", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "rotation": {"keys": [[0, 1, 2]]}}]})",
     "x.json: /tracks/0/rotation/keys/0: expected [time, x, y, z]"},
    {"two curve forms", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "rotation": {"rate": [0, 1, 0], "wave": {"amplitude": [1, 0, 0]}}}]})",
     "x.json: /tracks/0/rotation: a curve has exactly one of \"keys\", \"wave\" or \"rate\""},
    {"fractional cycles", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "rotation": {"wave": {"amplitude": [1, 0, 0], "cycles": 1.5}}}]})",
     "x.json: /tracks/0/rotation/wave/cycles: cycles must be a whole number from 1 to 64"},
    {"scale rate", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "scale": {"rate": [1, 1, 1]}}]})",
     "x.json: /tracks/0/scale/rate: a rate curve is for positions and rotations only"},
    {"empty track", Kind::Clip, R"({"name": "c", "duration": 1, "tracks": [{"bone": "A"}]})",
     "x.json: /tracks/0: a track keys at least one of position, rotation, scale"},
    {"duplicate track", Kind::Clip,
     R"({"name": "c", "duration": 1, "tracks": [{"bone": "A", "position": {"rate": [1, 0, 0]}}, {"bone": "A", "position": {"rate": [1, 0, 0]}}]})",
     "x.json: /tracks/1/bone: bone \"A\" already has a track"},
    {"event time", Kind::Clip, R"({"name": "c", "duration": 1, "events": [{"time": 2, "method": "Step"}]})",
     "x.json: /events/0/time: event time 2 is outside the clip (0..1)"},
    {"event method", Kind::Clip, R"({"name": "c", "duration": 1, "events": [{"time": 0.5, "method": "do it"}]})",
     "x.json: /events/0/method: \"do it\" is not a method name"},

    {"missing model", Kind::Controller, R"({"name": "k", "model": "none.json", "states": []})",
     "x.json: /model: cannot load model \"none.json\""},
    {"no states", Kind::Controller, R"({"name": "k", "model": "model.json", "states": []})",
     "x.json: /states: a controller needs at least one state"},
    {"missing clip", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "none.json"}}]})",
     "x.json: /states/0/motion/clip: cannot load clip \"none.json\""},
    {"clip bone not in model", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "other.json"}}]})",
     "x.json: /states/0/motion/clip: clip \"other.json\" keys bone \"Tail\", which model \"m\" does not have"},
    {"bad parameter type", Kind::Controller,
     R"({"name": "k", "model": "model.json", "parameters": [{"name": "P", "type": "int"}], "states": [{"name": "S", "motion": {"clip": "clip.json"}}]})",
     "x.json: /parameters/0/type: unknown parameter type \"int\" (float, bool, trigger)"},
    {"unknown blend parameter", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"blend1d": {"parameter": "Speed", "children": [{"threshold": 0, "motion": {"clip": "clip.json"}}]}}}]})",
     "x.json: /states/0/motion/blend1d/parameter: unknown parameter \"Speed\""},
    {"blend on a bool", Kind::Controller,
     R"({"name": "k", "model": "model.json", "parameters": [{"name": "B", "type": "bool"}],
         "states": [{"name": "S", "motion": {"blend1d": {"parameter": "B", "children": [{"threshold": 0, "motion": {"clip": "clip.json"}}]}}}]})",
     "x.json: /states/0/motion/blend1d/parameter: parameter \"B\" is a bool, not a float"},
    {"thresholds out of order", Kind::Controller,
     R"({"name": "k", "model": "model.json", "parameters": [{"name": "P", "type": "float"}],
         "states": [{"name": "S", "motion": {"blend1d": {"parameter": "P", "children": [
           {"threshold": 1, "motion": {"clip": "clip.json"}}, {"threshold": 1, "motion": {"clip": "clip.json"}}]}}}]})",
     "x.json: /states/0/motion/blend1d/children/1/threshold: thresholds must increase"},
    {"two motion forms", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "clip.json", "blend2d": {}}}]})",
     "x.json: /states/0/motion: a motion has exactly one of \"clip\", \"blend1d\" or \"blend2d\""},
    {"duplicate state", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "clip.json"}}, {"name": "S", "motion": {"clip": "clip.json"}}]})",
     "x.json: /states/1/name: duplicate state \"S\""},
    {"unknown transition target", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "clip.json"}}],
         "transitions": [{"from": "any", "to": "T", "exitTime": 1}]})",
     "x.json: /transitions/0/to: unknown state \"T\""},
    {"condition on a float without comparison", Kind::Controller,
     R"({"name": "k", "model": "model.json", "parameters": [{"name": "P", "type": "float"}], "states": [{"name": "S", "motion": {"clip": "clip.json"}}],
         "transitions": [{"from": "S", "to": "S", "when": [{"parameter": "P", "is": true}]}]})",
     "x.json: /transitions/0/when/0: float parameter \"P\" needs exactly one of \"greater\" or \"less\""},
    {"transition without condition", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "clip.json"}}], "transitions": [{"from": "S", "to": "S"}]})",
     "x.json: /transitions/0: a transition needs a condition or an exit time"},
    {"a referenced clip's own error", Kind::Controller,
     R"({"name": "k", "model": "model.json", "states": [{"name": "S", "motion": {"clip": "broken.json"}}]})",
     "broken.json: /duration: missing field"},
};

// GoogleTest finds this overload through the namespace of Case and uses it to print the parameter.
// Without it, a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Empty fixture that only makes GetParam available. Inside this unnamed namespace it hides the
// engine's error list type of the same name, so that type has to be written with its namespace.
class ContentErrors : public ::testing::TestWithParam<Case> {};

// Each row builds its own content and library, so nothing cached by one row can answer another.
// The supporting files are present for every row, whether or not its record refers to them.
TEST_P(ContentErrors, AreReportedWithFilePointerAndReason) {
  const Case& c = GetParam();
  test::MemoryContent content;
  // The file none.json must never be added to this map: the rows for a missing include, model and
  // clip depend on that read failing.
  content.files["x.json"] = c.text;
  content.files["model.json"] = kModel;
  content.files["clip.json"] = kClip;
  // Well formed on its own. It becomes an error only when a controller pairs it with a model that
  // has no "Tail" bone.
  content.files["other.json"] =
      R"({"name": "o", "duration": 1, "tracks": [{"bone": "Tail", "position": {"rate": [1, 0, 0]}}]})";
  // Lacks its duration, to show that a fault in a referenced clip is reported under the clip's
  // file name although the controller was the file requested.
  content.files["broken.json"] = R"({"name": "b"})";
  AnimationLibrary library(content.Reader());
  engine::ContentErrors errors;
  // LoadModel and LoadClip return different types, so each branch keeps its own result and passes
  // on only the error list.
  switch (c.kind) {
    case Kind::Model: {
      auto r = library.LoadModel("x.json");
      EXPECT_FALSE(r.ok());
      errors = r.errors;
      break;
    }
    case Kind::Clip: {
      auto r = library.LoadClip("x.json");
      EXPECT_FALSE(r.ok());
      errors = r.errors;
      break;
    }
    case Kind::Controller: {
      auto r = library.LoadController("x.json");
      EXPECT_FALSE(r.ok());
      errors = r.errors;
      break;
    }
  }
  bool found = false;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // One matching line is enough, and a record may report further problems without failing its row.
  for (const ContentError& e : errors) found = found || e.ToString().rfind(c.expected, 0) == 0;
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << errors.ToString();
}

// The prefix, suite, test and row name together form the full name, such as
// AnimationContent/ContentErrors.AreReportedWithFilePointerAndReason/zero_duration, which can be
// used to filter for a single row.
INSTANTIATE_TEST_SUITE_P(AnimationContent, ContentErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           std::string name = param.param.name;
                           // GoogleTest accepts only letters, digits and underscores here, so "a
                           // referenced clip's own error" becomes a_referenced_clip_s_own_error.
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Has its own suite name because GoogleTest requires all tests of a suite to share one fixture
// class, and this one takes no parameter.
TEST(ContentErrorsSummary, AFileWithSeveralProblemsReportsEveryOne) {
  test::MemoryContent content;
  // Holds five mistakes: the first bone has an unknown parent and a zero scale component; the
  // second repeats the name "A", uses an unknown shape and gives no material. Loading must carry
  // on after a mistake, both within a bone and on to the next.
  content.files["x.json"] = R"({"name": "m", "bones": [{"name": "A", "parent": "Z", "scale": [0, 1, 1]},
    {"name": "A", "parts": [{"shape": "cone", "size": [1, 1, 1]}]}]})";
  // Both loads below must go through this one library, since a new one would have no earlier
  // result to answer from.
  AnimationLibrary library(content.Reader());
  const LoadResult<Model> result = library.LoadModel("x.json");
  EXPECT_FALSE(result.ok());
  // The exact count also fails if one mistake is reported twice or sets off a follow-on error.
  EXPECT_EQ(result.errors.size(), 5u) << result.errors.ToString();
  // A second load answers from the cache with the same problems.
  EXPECT_EQ(library.LoadModel("x.json").errors.size(), result.errors.size());
}

}  // namespace
}  // namespace engine
