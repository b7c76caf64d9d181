// `squadfall --validate-content`: exit 0 on the shipped content, 3 with every problem listed on
// broken content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// A status of -1 means that the program could not be started or did not exit normally.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// The command goes through the shell, which splits the arguments at spaces; "2>&1" merges the
// error stream, so the tests can look for messages in one text.
ProgramRun RunProgram(const std::string& arguments) {
  ProgramRun run;
  const std::string command = std::string(SF_SQUADFALL_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // Output is read in pieces of at most 511 characters; longer lines are joined again by the
  // appending.
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768, and
  // WEXITSTATUS turns it back into 3.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(ValidateCommand, TheShippedContentPasses) {
  ProgramRun run = RunProgram("--validate-content --content-dir " SF_SHIPPED_CONTENT_DIR);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr("content OK"));
}

// The first seven texts are one problem each and match the total in the last. Texts without a
// final newline are beginnings of lines, as the rest is not compared.
TEST(ValidateCommand, BrokenContentFailsWithEveryProblemOnALine) {
  ProgramRun run = RunProgram("--validate-content --content-dir " SF_TEST_DATA_DIR "/broken");
  EXPECT_EQ(run.status, 3) << run.output;
  for (const char* line : {
           "scenes/Arena.json: /objects/0/components/0/type: unknown component type 'Helth'\n",
           "templates/Loop.json: /root/children/0/template: template instances form a cycle: templates/Loop.json -> "
           "templates/Loop.json\n",
           "scenes/Arena.json: /objects/1/template: the template 'templates/Loop' did not load\n",
           "scenes/Gone.json: the scene file does not exist in ",
           "notes.json: /kind: expected the file's kind (scene, template, asset, ...)\n",
           "scenes/Orphan.json: the scene 'Orphan' is not listed in build.json, so it can never load\n",
           "stats/Bad.json: line 2, column 28: syntax error while parsing object key",
           "content has 7 problems",
       })
    EXPECT_THAT(run.output, ::testing::HasSubstr(line));
}

// A missing folder gives 3, like broken content, and not the 2 of a bad argument.
TEST(ValidateCommand, AMissingContentFolderIsAContentError) {
  ProgramRun run = RunProgram("--validate-content --content-dir " SF_TEST_DATA_DIR "/no-such-folder");
  EXPECT_EQ(run.status, 3);
  EXPECT_THAT(run.output, ::testing::HasSubstr("does not exist"));
}

TEST(ValidateCommand, AnUnknownStartSceneIsABadArgument) {
  ProgramRun run = RunProgram("--headless --frames 1 --data-dir " SF_TEST_WORK_DIR
                              " --content-dir " SF_SHIPPED_CONTENT_DIR " --scene Nowhere");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.output, ::testing::HasSubstr("--scene Nowhere: no such scene in build.json"));
}

TEST(ValidateCommand, TheGameStartsInTheSceneAskedFor) {
  // A scene can be given by name or by build index.
  for (const char* scene : {"World0_2", "24", "0"}) {
    ProgramRun run = RunProgram(std::string("--headless --frames 3 --data-dir ") + SF_TEST_WORK_DIR +
                                " --content-dir " + SF_SHIPPED_CONTENT_DIR + " --scene " + scene);
    EXPECT_EQ(run.status, 0) << scene << ": " << run.output;
  }
}

}  // namespace
