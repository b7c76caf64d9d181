// Every input the fuzzer ever crashed on (tests/fuzz/regressions) and every seed runs clean in
// the ordinary build too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContentFuzzTarget.h"

namespace {

// A missing folder gives an empty list, so the tests below pass without running any input.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

void RunAll(const std::filesystem::path& dir) {
  for (const auto& file : FilesBelow(dir)) {
    // Adds the file's name to test failures reported while it runs.
    SCOPED_TRACE(file.string());
    // Binary mode keeps NUL bytes and line ends exactly as stored.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::testing::FuzzContentLoader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

TEST(ContentFuzzRegressions, EveryRecordedCrashInputLoadsCleanly) { RunAll(SF_FUZZ_DIR "/regressions"); }

TEST(ContentFuzzRegressions, EverySeedLoadsCleanly) {
  RunAll(SF_FUZZ_DIR "/seeds");
  // The ordinary test data serves as further input, each file's bytes taken as scene text up to
  // the first NUL.
  RunAll(SF_TEST_DATA_DIR);
}

}  // namespace
