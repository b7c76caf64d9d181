/*
 * Checks how the data folder is chosen from environment variables and how it is created on disk.
 * The choice is tested with a lookup function that reads from a table, so most cases do not depend
 * on the machine; one test uses the real environment. Creation runs inside a temporary folder.
 */
#include "engine/prefs/DataDirectory.h"

#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectoryTest, follows_the_xdg_rules) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::optional<fs::path> expected;
  };
  // An absolute XDG_DATA_HOME wins; empty, unset or relative, it gives way to .local/share below
  // HOME. Without an absolute HOME either, there is no folder.
  const Case cases[] = {
      {"data home set", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, fs::path("/data/squadfall")},
      {"data home unset", {{"HOME", "/home/p"}}, fs::path("/home/p/.local/share/squadfall")},
      {"data home empty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, fs::path("/home/p/.local/share/squadfall")},
      {"data home relative is ignored",
       {{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/p"}},
       fs::path("/home/p/.local/share/squadfall")},
      {"no home at all", {}, std::nullopt},
      {"relative home", {{"HOME", "home"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    // An unset variable comes back as an empty view, the same as one set to nothing.
    auto lookup = [&](std::string_view name) -> std::string_view {
      auto it = c.environment.find(std::string(name));
      return it == c.environment.end() ? std::string_view() : std::string_view(it->second);
    };
    EXPECT_EQ(DefaultDataDirectory("squadfall", lookup), c.expected) << c.what;
  }
}

TEST(DataDirectoryTest, the_process_environment_gives_an_absolute_folder) {
  auto folder = DefaultDataDirectory("squadfall");
  // Needs an absolute XDG_DATA_HOME or HOME wherever the tests run.
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(folder->is_absolute());
  EXPECT_EQ(folder->filename(), "squadfall");
}

TEST(DataDirectoryTest, ensuring_a_folder_creates_it_or_says_why_not) {
  testing::TempDir dir;
  std::string reason;
  EXPECT_TRUE(EnsureDataDirectory(dir.path() / "x" / "y", reason));
  EXPECT_TRUE(fs::is_directory(dir.path() / "x" / "y"));
  // An existing folder counts as success.
  EXPECT_TRUE(EnsureDataDirectory(dir.path() / "x" / "y", reason));
  // A plain file in the folder's place makes creation fail, and the reason has to name the path.
  testing::WriteFileBytes(dir.path() / "f", "file");
  EXPECT_FALSE(EnsureDataDirectory(dir.path() / "f", reason));
  EXPECT_NE(reason.find((dir.path() / "f").string()), std::string::npos) << reason;
}

}  // namespace
}  // namespace engine
