// Where the program may write its outputs: checked before the run, without leaving anything
// behind and without changing an existing file.
#include "app/OutputPlaces.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One row of the table below: `make` turns the case's own folder into the path to check, creating
// files there first when the case needs them.
struct Place {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;
  // Matched as a part of the reported message, so the rest of the wording may change without
  // touching the table.
  const char* problem;  // "" when the place can be written
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in failures;
// without it the struct would be printed as raw bytes.
void PrintTo(const Place& p, std::ostream* out) { *out << p.name; }

class OutputPlaces : public ::testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    // The process id and the case name keep tests that run side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("sf_outputs_" + std::to_string(getpid()) + "_" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Full owner rights come first, since remove_all cannot empty a folder it may not write to.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_P(OutputPlaces, AreCheckedWithoutLeavingAnythingBehind) {
  const fs::path path = GetParam().make(dir_);
  // Taken after `make`, because ExistingFile creates its file there. For BelowAFile this is false
  // rather than an exception: a path that runs through a file counts as not found.
  const bool existed = fs::exists(path);
  const std::optional<std::string> problem = OutputPlaceProblem(path);
  if (std::string(GetParam().problem).empty()) {
    // The message is evaluated only when the comparison fails, and then `problem` holds a value to
    // dereference.
    EXPECT_EQ(problem, std::nullopt) << *problem;
  } else {
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(GetParam().problem), std::string::npos) << *problem;
  }
  EXPECT_EQ(fs::exists(path), existed) << "the probe left the place as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPlaces,
    ::testing::Values(Place{"NewFile", [](const fs::path& d) { return d / "run.rec"; }, ""},
                      Place{"ExistingFile",
                            [](const fs::path& d) {
                              // The temporary stream closes at the end of the statement, so the
                              // text is on disk before the path is returned.
                              std::ofstream(d / "old.log") << "kept";
                              return d / "old.log";
                            },
                            ""},
                      Place{"Device", [](const fs::path&) { return fs::path("/dev/null"); }, ""},
                      Place{"MissingFolder", [](const fs::path& d) { return d / "no" / "run.rec"; }, "the folder"},
                      Place{"Folder", [](const fs::path& d) { return d; }, "is a folder, not a file"},
                      Place{"TrailingSlash", [](const fs::path& d) { return fs::path(d.string() + "/new/"); },
                            "names a folder"},
                      Place{"BelowAFile",
                            [](const fs::path& d) {
                              std::ofstream(d / "file") << "x";
                              return d / "file" / "run.rec";
                            },
                            "a folder on its path is a file"}),
    [](const ::testing::TestParamInfo<Place>& p) { return p.param.name; });

TEST(OutputPlacesFile, AnExistingFileIsNotChangedByTheCheck) {
  const fs::path path = fs::temp_directory_path() / ("sf_outputs_kept_" + std::to_string(getpid()));
  std::ofstream(path) << "kept";
  EXPECT_EQ(OutputPlaceProblem(path), std::nullopt);
  std::ifstream in(path);
  std::string text;
  in >> text;
  // A check that truncated the file would leave `text` empty, and one that appended to it would
  // make the word longer.
  EXPECT_EQ(text, "kept");
  fs::remove(path);
}

TEST(OutputPlacesFile, AFolderThatTakesNoFilesIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into every folder";
  const fs::path dir = fs::temp_directory_path() / ("sf_outputs_locked_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Replaces all permission bits with owner read and search (0500): the folder can be entered, but
  // no file can be created in it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const std::optional<std::string> problem = OutputPlaceProblem(dir / "run.rec");
  // Rights and folder are put back before the assertions, because a failing ASSERT_TRUE returns at
  // once and would skip the cleanup.
  fs::permissions(dir, fs::perms::owner_all);
  fs::remove_all(dir);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("cannot be written"), std::string::npos) << *problem;
}

TEST(OutputPlacesFile, TheFirstBadOptionIsNamedInOneLine) {
  ProgramOptions options;
  // A device is an accepted place, so the check has to get past this option and report the next
  // one.
  options.logFile = "/dev/null";
  options.recordInput = "/nonexistent-folder/run.rec";
  EXPECT_EQ(CheckOutputPlaces(options),
            "squadfall: --record-input /nonexistent-folder/run.rec: the folder /nonexistent-folder does not exist");
  // A cleared option is not checked as a path, which leaves only the accepted log file.
  options.recordInput.clear();
  EXPECT_EQ(CheckOutputPlaces(options), std::nullopt);
}

}  // namespace
