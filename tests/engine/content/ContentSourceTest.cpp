// Both content sources read a name that matches no file exactly as the one file spelled the same
// but for case, as a case-insensitive file system does; never one of several.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/content/DirectoryContentSource.h"
#include "engine/content/MemoryContentSource.h"

namespace engine {
namespace {

// One file of a source: its path relative to the root, with folders, and its whole content.
struct Files {
  std::string name;
  std::string text;
};

enum class Where { Memory, Disk };

// Builds the same set of files in memory or on disk, so that a test can hold both sources to the
// same expectations.
std::unique_ptr<ContentSource> Source(Where where, const std::vector<Files>& files) {
  if (where == Where::Memory) {
    auto source = std::make_unique<MemoryContentSource>();
    for (const Files& f : files) source->Set(f.name, f.text);
    return source;
  }
  // A folder of this test's own: tests run side by side.
  const std::filesystem::path root = std::filesystem::path(SF_TEST_WORK_DIR) / "case-source" /
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Clears what an earlier run left behind. A stale file that differs only in case would make a
  // name ambiguous and change the result.
  std::filesystem::remove_all(root);
  for (const Files& f : files) {
    const std::filesystem::path path = root / f.name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // source reads it.
    std::ofstream(path) << f.text;
  }
  return std::make_unique<DirectoryContentSource>(root);
}

class ContentSourceCaseTest : public ::testing::TestWithParam<Where> {};

TEST_P(ContentSourceCaseTest, ANameSpelledOtherwiseReadsTheOneFileThatMatchesIgnoringCase) {
  auto source = Source(GetParam(),
                       {{"templates/Menus HUD UI/Loading.json", "loading"}, {"templates/enemies/Grunt.json", "grunt"}});
  EXPECT_EQ(source->Read("templates/Menus HUD UI/Loading.json"), "loading");
  EXPECT_EQ(source->Read("Templates/Menus HUD UI/Loading.json"), "loading");
  EXPECT_EQ(source->Read("TEMPLATES/menus hud ui/LOADING.JSON"), "loading");
  EXPECT_EQ(source->Read("Templates/enemies/Grunt.json"), "grunt");
  // Only case is forgiven: one extra letter, or a shortened folder name as below, finds nothing.
  EXPECT_EQ(source->Read("Templates/enemies/Grunts.json"), std::nullopt);
  EXPECT_EQ(source->Read("Templates/Menus/Loading.json"), std::nullopt);
}

// The exact spelling wins when it exists. "STAR" matches both files equally well, so the answer is
// nullopt and not a pick. On disk, the two names have to be two separate files, which takes a file
// system that tells case apart.
TEST_P(ContentSourceCaseTest, SeveralSpellingsReadAsWrittenAndNoneForAThirdSpelling) {
  auto source = Source(GetParam(), {{"sprites/Star.json", "upper"}, {"sprites/star.json", "lower"}});
  EXPECT_EQ(source->Read("sprites/Star.json"), "upper");
  EXPECT_EQ(source->Read("sprites/star.json"), "lower");
  EXPECT_EQ(source->Read("sprites/STAR.json"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Sources, ContentSourceCaseTest, ::testing::Values(Where::Memory, Where::Disk),
                         [](const ::testing::TestParamInfo<Where>& param) {
                           return param.param == Where::Memory ? "Memory" : "Directory";
                         });

}  // namespace
}  // namespace engine
