/*
 * Parses small layer tables and checks the lookups of good ones and the error lines of bad ones.
 * FromJson() takes parsed JSON and a file name that starts its error lines, while LoadFile() reads
 * and parses a path itself. Both return an empty optional on failure and add their problems to the
 * ContentErrors passed in. The tests therefore check the optional before they use the table, and
 * begin with a fresh error list wherever they count errors.
 */
#include "engine/content/LayerTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Turns the errors into plain lines, in order, so that they can be searched and printed when a
// test fails.
std::vector<std::string> Messages(const ContentErrors& errors) {
  std::vector<std::string> lines;
  for (const auto& error : errors) lines.push_back(error.ToString());
  return lines;
}

TEST(LayerTable, ReadsNamesTheIgnoreRaycastLayerAndTheMatrix) {
  const auto json = nlohmann::json::parse(R"({
    "layers": { "Default": 0, "NoRays": 4, "Player": 8, "Enemy": 9 },
    "ignoreRaycast": "NoRays",
    "ignoreCollisions": [ ["Enemy", "Enemy"], ["Player", "NoRays"] ] })");
  ContentErrors errors;
  const auto table = LayerTable::FromJson(json, "layers.json", errors);
  ASSERT_TRUE(table.has_value()) << ::testing::PrintToString(Messages(errors));

  EXPECT_EQ(table->IndexOf("Enemy"), 9);
  EXPECT_EQ(table->NameOf(8), "Player");
  EXPECT_EQ(table->IndexOf("Missing"), std::nullopt);
  EXPECT_EQ(table->IgnoreRaycastLayer(), 4);
  // All 32 bits except bit 4, not just those of the named layers: 0xFFFFFFEF.
  EXPECT_EQ(table->AllButIgnoreRaycast(), ~(1u << 4));
  EXPECT_FALSE(table->Collides(9, 9));
  // The file lists this pair as Player and NoRays, that is 8 and 4, so this asks in the reverse
  // order.
  EXPECT_FALSE(table->Collides(4, 8));
  EXPECT_FALSE(table->Collides(8, 4)) << "the matrix is symmetric";
  EXPECT_TRUE(table->Collides(8, 9));
  // Enemy ignores only itself, and layers without a name count as colliding, so bit 9 is the only
  // one cleared.
  EXPECT_EQ(table->CollisionMask(9), ~(1u << 9));

  const std::vector<std::string> names{"Player", "Enemy"};
  EXPECT_EQ(table->MaskOf(names), (1u << 8) | (1u << 9));
  const std::vector<std::string> unknown{"Player", "Ghost"};
  // One unknown name voids the whole mask; the bit of Player alone is not returned.
  EXPECT_EQ(table->MaskOf(unknown), std::nullopt);
}

TEST(LayerTable, DefaultsToTheBuiltInIgnoreRaycastLayer) {
  ContentErrors errors;
  const auto table = LayerTable::FromJson(nlohmann::json::parse(R"({"layers": {"Default": 0}})"), "f", errors);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->IgnoreRaycastLayer(), LayerTable::kDefaultIgnoreRaycastLayer);
  // The JSON never names this layer, so the table has added it by itself.
  EXPECT_EQ(table->IndexOf("IgnoreRaycast"), LayerTable::kDefaultIgnoreRaycastLayer);
  EXPECT_TRUE(table->Collides(0, 31));

  const LayerTable builtIn;
  EXPECT_EQ(builtIn.NameOf(0), "Default");
  EXPECT_EQ(builtIn.IgnoreRaycastLayer(), 2);
}

struct BadTableCase {
  const char* json;
  const char* expected;  // one of the error lines must contain this
};

// Runs once for each bad table, so a failure points to a single case.
class LayerTableErrors : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(LayerTableErrors, NameFileFieldAndReason) {
  ContentErrors errors;
  const auto table = LayerTable::FromJson(nlohmann::json::parse(GetParam().json), "content/layers.json", errors);
  EXPECT_FALSE(table.has_value());
  const auto lines = Messages(errors);
  // One and the same line must contain the expected text and begin with the file name; rfind()
  // with position 0 tests only the start of the line.
  const bool found = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(GetParam().expected) != std::string::npos && line.rfind("content/layers.json: ", 0) == 0;
  });
  EXPECT_TRUE(found) << ::testing::PrintToString(lines);
}

// Places are JSON pointers, in which a "/" inside a key is written "~1", so the layer "A/b" is
// reported as /layers/A~1b. The bare "/" stands for the whole document.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerTableErrors,
    ::testing::Values(
        BadTableCase{R"([1, 2])", ": /: expected an object"}, BadTableCase{R"({})", "/layers: missing"},
        BadTableCase{R"({"layers": {"A": 32}})", "/layers/A: expected a layer index from 0 to 31"},
        BadTableCase{R"({"layers": {"A": "one"}})", "/layers/A: expected a layer index"},
        BadTableCase{R"({"layers": {"A": 3, "B": 3}})", "/layers/B: layer 3 is already named \"A\""},
        BadTableCase{R"({"layers": {"A/b": -1}})", "/layers/A~1b: expected"},
        BadTableCase{R"({"layers": {"A": 1}, "ignoreRaycast": "B"})", "/ignoreRaycast: no layer is named \"B\""},
        BadTableCase{R"({"layers": {"A": 1}, "ignoreCollisions": [["A", "C"]]})",
                     "/ignoreCollisions/0/1: no layer is named \"C\""},
        BadTableCase{R"({"layers": {"A": 1}, "ignoreCollisions": [["A"]]})",
                     "/ignoreCollisions/0: expected a pair of layer names"},
        BadTableCase{R"({"layers": {"A": 1}, "ignoreCollisions": {}})", "/ignoreCollisions: expected an array"},
        BadTableCase{R"({"layers": {"A": 1}, "ignoreRaycasts": "A"})", "/ignoreRaycasts: unknown field"}));

TEST(LayerTable, ReportsEveryProblemOfAFileAtOnce) {
  ContentErrors errors;
  // Three independent problems: 40 is above 31, -2 is below 0, and "extra" is no known field.
  LayerTable::FromJson(nlohmann::json::parse(R"({"layers": {"A": 40, "B": -2}, "extra": 1})"), "f", errors);
  EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(Messages(errors));
}

TEST(LayerTable, FileErrorsNameThePath) {
  ContentErrors errors;
  EXPECT_FALSE(LayerTable::LoadFile("/nonexistent/layers.json", errors).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(), "/nonexistent/layers.json: /: does not exist");

  const std::string path = ::testing::TempDir() + "broken_layers.json";
  // The comma before the closing brace makes this invalid JSON, so the error concerns the whole
  // file and its place is "/".
  std::ofstream(path) << R"({"layers": {"A": 1,})";
  // Starts a new list, as the size check below would otherwise include the error of the missing
  // file.
  errors = ContentErrors();
  EXPECT_FALSE(LayerTable::LoadFile(path, errors).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find(path + ": /: invalid JSON"), std::string::npos) << errors[0].ToString();

  std::ofstream(path, std::ios::trunc) << R"({"layers": {"Default": 0, "Player": 8}})";
  errors = ContentErrors();
  const auto table = LayerTable::LoadFile(path, errors);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->IndexOf("Player"), 8);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
