/*
 * Checks bounded file reading against real files, a pipe and devices. The fixture makes a scratch
 * folder before a test and deletes it afterwards, and its helper fills files that the tests then
 * read whole in one call or in parts through an opened reader. Refusals run as a table: a case
 * supplies a path, and one shared body checks the kind, path and wording of the error. Results
 * convert to true on success, so a test asserts the outcome before it relies on the text or the
 * error.
 */
#include "engine/core/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder name joins the process id with the suite and test names, so test processes running
// side by side do not delete each other's files.
class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterised tests contain slashes, as in Cases/FileReaderRefuses. Left in, they
    // would nest folders, and TearDown would remove just the innermost one.
    for (char& c : name)
      if (c == '/') c = '_';
    directory_ = fs::temp_directory_path() / ("sf_filereader_" + std::to_string(getpid()) + "_" + name);
    // A run that died before TearDown may have left a folder under the same process id, and its
    // old files could upset a test that expects none.
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = directory_ / name;
    // The stream is a temporary, so it closes at the end of this statement and the bytes are in
    // the file before the path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path directory_;
};

TEST_F(FileReaderTest, ReadsAWholeFileUpToItsLimit) {
  const fs::path path = Write("ten.txt", "0123456789");
  // The limit is inclusive: ten bytes pass with a limit of 10.
  FileReader::Text text = FileReader::ReadText(path, 10);
  ASSERT_TRUE(text) << text.error->Text();
  EXPECT_EQ(text.text, "0123456789");
  FileReader::Bytes bytes = FileReader::ReadBytes(path, 1000);
  ASSERT_TRUE(bytes) << bytes.error->Text();
  EXPECT_EQ(bytes.bytes.size(), 10u);
  // An empty file fits even a limit of zero and gives empty text, not an error.
  FileReader::Text empty = FileReader::ReadText(Write("empty.txt", ""), 0);
  ASSERT_TRUE(empty) << empty.error->Text();
  EXPECT_EQ(empty.text, "");
}

TEST_F(FileReaderTest, AHeaderIsReadBeforeTheBody) {
  FileReader::Opened opened = FileReader::Open(Write("file.txt", "HEADbody"), 100);
  ASSERT_TRUE(opened.reader) << opened.error->Text();
  FileReader& reader = *opened.reader;
  EXPECT_EQ(reader.size(), 8u);
  std::string text;
  EXPECT_FALSE(reader.ReadUpTo(4, text));
  EXPECT_EQ(text, "HEAD");
  EXPECT_EQ(reader.consumed(), 4u);
  // The read appends to what the string holds: HEAD stays and body follows it.
  EXPECT_FALSE(reader.ReadRest(text));
  EXPECT_EQ(text, "HEADbody");
  // Past the end there is nothing more, and that is no error.
  EXPECT_FALSE(reader.ReadUpTo(4, text));
  EXPECT_EQ(text, "HEADbody");
}

TEST_F(FileReaderTest, AShortFileGivesAShortHeader) {
  FileReader::Opened opened = FileReader::Open(Write("short.txt", "HE"), 100);
  ASSERT_TRUE(opened.reader);
  std::vector<std::uint8_t> bytes;
  // Asking for 40 bytes of a 2-byte file succeeds, so a caller has to check the size before it
  // uses a header.
  EXPECT_FALSE(opened.reader->ReadUpTo(40, bytes));
  EXPECT_EQ(bytes.size(), 2u);
}

// Each case makes something at a path and names the kind of refusal and a word of its reason.
struct Refusal {
  const char* name;
  // Called from the test body, because the folder exists only after SetUp, long after the table of
  // cases is built.
  std::function<fs::path(const fs::path& directory)> make;
  FileErrorKind kind;
  const char* reason;
};

class FileReaderRefuses : public FileReaderTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FileReaderRefuses, WithoutBlockingOrReadingEndlessly) {
  const fs::path path = GetParam().make(directory_);
  FileReader::Text text = FileReader::ReadText(path, 1000);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error->kind, GetParam().kind) << text.error->Text();
  EXPECT_EQ(text.error->path, path);
  EXPECT_NE(text.error->Text().find(path.string() + ": "), std::string::npos) << text.error->Text();
  EXPECT_NE(text.error->reason.find(GetParam().reason), std::string::npos) << text.error->reason;
  EXPECT_TRUE(text.text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileReaderRefuses,
    ::testing::Values(Refusal{"Missing", [](const fs::path& d) { return d / "missing.txt"; }, FileErrorKind::kNotFound,
                              "does not exist"},
                      Refusal{"MissingFolderOnTheWay", [](const fs::path& d) { return d / "no" / "file.txt"; },
                              FileErrorKind::kNotFound, "does not exist"},
                      Refusal{"Folder",
                              [](const fs::path& d) {
                                fs::create_directories(d / "folder.txt");
                                return d / "folder.txt";
                              },
                              FileErrorKind::kNotRegularFile, "is a folder"},
                      // Nobody writes to the pipe: opening it for reading the ordinary way would wait for ever.
                      Refusal{"NamedPipe",
                              [](const fs::path& d) {
                                // An ASSERT macro cannot be used here: it returns without a value,
                                // and this lambda must return a path.
                                EXPECT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
                                return d / "pipe";
                              },
                              FileErrorKind::kNotRegularFile, "named pipe"},
                      Refusal{"EndlessDevice", [](const fs::path&) { return fs::path("/dev/zero"); },
                              FileErrorKind::kNotRegularFile, "device"},
                      Refusal{"LinkToADevice",
                              [](const fs::path& d) {
                                // The link has an ordinary file name, so the refusal has to come
                                // from what it points at.
                                fs::create_symlink("/dev/zero", d / "zero.txt");
                                return d / "zero.txt";
                              },
                              FileErrorKind::kNotRegularFile, "device"},
                      Refusal{"OverTheLimit",
                              [](const fs::path& d) {
                                // One byte over the limit of 1000 that the test body passes; the
                                // reason must name both numbers.
                                std::ofstream(d / "big.txt") << std::string(1001, 'x');
                                return d / "big.txt";
                              },
                              FileErrorKind::kTooLarge, "1001 bytes, more than the 1000"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return p.param.name; });

TEST_F(FileReaderTest, AFileThatGrowsPastItsLimitWhileReadIsRefused) {
  const fs::path path = Write("growing.txt", "abc");
  FileReader::Opened opened = FileReader::Open(path, 5);
  ASSERT_TRUE(opened.reader);
  // Open accepted 3 bytes under a limit of 5. The file now has 8, so the limit must hold during
  // the read as well: abcde is kept and fgh is not.
  std::ofstream(path, std::ios::app) << "defgh";
  std::string text;
  std::optional<FileError> error = opened.reader->ReadRest(text);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, FileErrorKind::kTooLarge);
  EXPECT_EQ(text, "abcde") << "never more than the limit is kept";
}

TEST_F(FileReaderTest, AnUnreadableFileSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const fs::path path = Write("locked.txt", "secret");
  // TearDown can still delete the file, since removal depends on the permissions of the folder,
  // not of the file.
  fs::permissions(path, fs::perms::none);
  FileReader::Text text = FileReader::ReadText(path, 100);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error->kind, FileErrorKind::kCannotRead);
  EXPECT_NE(text.error->reason.find("Permission denied"), std::string::npos) << text.error->reason;
}

}  // namespace
}  // namespace engine
