// A recording of autoplay runs carries their parameters: replaying it turns autoplay on with
// them; malformed tags, or --autoplay asked to replay a recording not made by autoplay, are
// refused with the tag or the file at fault.
#include "app/AutoplayRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One row of the table below. `name` becomes both part of the temporary file's name and the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct RecordingCase {
  const char* name;
  std::string tags;     // T lines of the recording
  bool askAutoplay;     // --autoplay given
  const char* problem;  // expected part of the problem, "" when none
};
// GoogleTest finds this by argument lookup and shows the case by name in its output, not as raw
// bytes.
void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.name; }

const std::string kGoodTags =
    "T autoplay-world space\nT autoplay-runs 3\nT autoplay-bot-skill 0.25\nT autoplay-seed 77\n";

class AutoplayRecording : public ::testing::TestWithParam<RecordingCase> {
 protected:
  void SetUp() override {
    // The process id and the case name keep test processes running at the same time off each
    // other's files.
    path_ = (std::filesystem::temp_directory_path() /
             ("sf_autoplay_tags_" + std::to_string(getpid()) + "_" + GetParam().name + ".rec"))
                .string();
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the test reads it.
    std::ofstream(path_) << "squadfall-input 1\n" << GetParam().tags << "end 0 0\n";
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::string path_;
};

TEST_P(AutoplayRecording, TakesItsParametersOrSaysWhatIsWrong) {
  ProgramOptions options;
  options.replayInput = path_;
  options.autoplay = GetParam().askAutoplay;
  const std::optional<std::string> problem = TakeAutoplayRecording(options);
  // Looks at the first character: "" gives the terminating zero, so the case expects success.
  if (*GetParam().problem) {
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(GetParam().problem), std::string::npos) << *problem;
    EXPECT_NE(problem->find(path_), std::string::npos) << *problem;
    return;
  }
  ASSERT_FALSE(problem) << *problem;
  if (GetParam().tags.empty()) {
    EXPECT_FALSE(options.autoplay) << "an ordinary recording replays as ordinary input";
    return;
  }
  // In the case "autoplay" the flag went in as false, so true here comes from the recording's tags
  // alone.
  EXPECT_TRUE(options.autoplay);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.autoplayWorld, "space");
  EXPECT_EQ(options.autoplayRuns, 3);
  // 0.25 is exact in binary, so plain equality holds.
  EXPECT_EQ(options.botSkill, 0.25f);
  EXPECT_EQ(options.seed, 77u);
}

// Several bad rows also lack later tags: noRuns has neither skill nor seed, yet the problem must
// name autoplay-runs. A missing tag is reported with an empty value, as in noSeed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayRecording,
    ::testing::Values(
        RecordingCase{"autoplay", kGoodTags, false, ""}, RecordingCase{"autoplayAsked", kGoodTags, true, ""},
        RecordingCase{"ordinary", "", false, ""},
        RecordingCase{"ordinaryAsAutoplay", "", true, "is not a recording of autoplay runs"},
        RecordingCase{"noRuns", "T autoplay-world all\nT autoplay-runs 0\n", false, "the tag autoplay-runs is \"0\""},
        RecordingCase{"badWorld", "T autoplay-world mars\nT autoplay-runs 1\n", false, "the tag autoplay-world"},
        RecordingCase{"badSkill", "T autoplay-world all\nT autoplay-runs 1\nT autoplay-bot-skill 1.5\n", false,
                      "the tag autoplay-bot-skill is \"1.5\""},
        RecordingCase{"noSeed", "T autoplay-world all\nT autoplay-runs 1\nT autoplay-bot-skill 1\n", false,
                      "the tag autoplay-seed is \"\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A plain TEST, so the fixture's SetUp does not run and no recording is written.
TEST(AutoplayRecording, WithoutAReplayNothingChanges) {
  ProgramOptions options;
  EXPECT_FALSE(TakeAutoplayRecording(options));
  EXPECT_FALSE(options.autoplay);
}

}  // namespace
