/*
 * Checks how a store file is judged when it is opened: used as it is, started afresh, moved aside
 * as invalid, or left alone because it is only locked or unwritable for now. Bad files are built
 * by small recipes, one per parameterised case, and a single test body demands the same outcome
 * for each: the old file kept under a new name, one log line, and an empty store that works. The
 * remaining tests deal with empty files, leftover logs, repeated damage, locks and full disks.
 * Most go through PrefStore; the score store calls OpenStoreFile and ReopenStoreFile directly.
 */
#include "engine/prefs/StoreFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// A store file with enough values to span many pages, flushed into the main file and closed.
std::string ValidStoreBytes(const fs::path& scratch) {
  {
    auto store = PrefStore::Open(scratch);
    // 400 values of 200 characters make over 80,000 bytes, enough that half the file, or its
    // fourth 4096-byte page, lies well inside the data.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    // Only the main file is read below, so the log has to be flushed into it first.
    store->Save();
  }
  return ReadFileBytes(scratch / "prefs.sqlite");
}

// Uses a bare connection, so none of the store's own checks or setup touch the file. A failed
// ASSERT leaves only this helper.
void ExecOn(const fs::path& file, const std::string& sql) {
  SqliteDatabase db;
  ASSERT_EQ(db.Open(file.string()), 0);
  ASSERT_EQ(db.Exec(sql), 0) << db.lastError();
}

std::vector<fs::path> CorruptFilesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The log moved along with a store is skipped, so each store moved aside counts once. Folders
    // count too.
    if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) found.push_back(entry.path());
  }
  return found;
}

struct BadFile {
  const char* name;
  // Creates the bad thing at file. scratch is a separate folder in which a valid store can be
  // built first, so that no stray log ends up beside file.
  std::function<void(const fs::path& file, const fs::path& scratch)> make;
  friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }
};

class BadStoreFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadStoreFileTest, is_moved_aside_with_one_line_and_the_store_starts_empty) {
  TempDir dir, scratch;
  fs::path file = dir.path() / "prefs.sqlite";
  GetParam().make(file, scratch.path());
  // One case puts a folder there, which has no bytes to compare.
  bool wasFile = fs::is_regular_file(file);
  std::string before = wasFile ? ReadFileBytes(file) : std::string();

  LogCapture log;
  {
    auto store = PrefStore::Open(dir.path());
    ASSERT_EQ(store->origin(), StoreOrigin::Replaced);
    EXPECT_TRUE(store->persistent());
    // The cut and overwritten files did hold values under such keys. Nothing is salvaged from
    // them.
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_TRUE(store->SetInt("XP", 11101));
  }
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  // The reason in parentheses may come from elsewhere, so it must not break the message into
  // several lines.
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_TRUE(line.starts_with("warning: preference store: " + file.string() + " is not a valid store (")) << line;
  auto moved = CorruptFilesIn(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NE(line.find("moved it to " + moved[0].string() + " and starting with defaults"), std::string::npos) << line;
  if (wasFile) {
    // The bad file must be kept byte for byte, since it may be another program's data or still be
    // recoverable by hand.
    EXPECT_TRUE(ReadFileBytes(moved[0]) == before) << "the moved file differs from the bad one";
  }

  // Drops the warning, so the last check covers only the reopening, which must find a normal store
  // and stay silent.
  log.Clear();
  auto reopened = PrefStore::Open(dir.path());
  EXPECT_EQ(reopened->origin(), StoreOrigin::Existing);
  EXPECT_EQ(reopened->GetInt("XP"), 11101);
  EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreFileTest,
    ::testing::Values(
        BadFile{"plain_text", [](const fs::path& f,
                                 const fs::path&) { WriteFileBytes(f, "Music=1\nFX=0\nthis is not a database\n"); }},
        BadFile{"random_bytes",
                [](const fs::path& f, const fs::path&) {
                  // The fixed seed gives the same bytes on every run.
                  std::mt19937 random(7);
                  std::string bytes(8192, '\0');
                  for (char& c : bytes) c = static_cast<char>(random());
                  WriteFileBytes(f, bytes);
                }},
        BadFile{"truncated_inside_the_header",
                [](const fs::path& f, const fs::path& scratch) {
                  // An SQLite header is 100 bytes long, so 50 bytes end in the middle of it.
                  WriteFileBytes(f, ValidStoreBytes(scratch).substr(0, 50));
                }},
        BadFile{"truncated_to_half",
                [](const fs::path& f, const fs::path& scratch) {
                  std::string bytes = ValidStoreBytes(scratch);
                  // The header survives whole but describes a file twice as long, so the start of
                  // the file looks valid.
                  WriteFileBytes(f, bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"a_page_overwritten",
                [](const fs::path& f, const fs::path& scratch) {
                  std::string bytes = ValidStoreBytes(scratch);
                  // Overwrites bytes 12288 to 16383 and leaves the header and the file size
                  // correct, so the damage shows only when the pages themselves are checked.
                  std::fill(bytes.begin() + 4096 * 3, bytes.begin() + 4096 * 4, '\x5a');
                  WriteFileBytes(f, bytes);
                }},
        BadFile{"another_programs_database",
                [](const fs::path& f, const fs::path&) {
                  // A perfectly valid database that simply is not ours. It has to be moved, not
                  // cleared or given our tables.
                  ExecOn(f,
                         "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                         "INSERT INTO notes (body) VALUES ('keep me');");
                }},
        BadFile{"our_id_with_a_newer_schema",
                [](const fs::path& f, const fs::path&) {
                  // The id matches and the prefs table exists; only user_version 2, where the next
                  // case has 1, makes it unacceptable.
                  ExecOn(f,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);"
                         "PRAGMA application_id = 1397116977; PRAGMA user_version = 2;");
                }},
        BadFile{"our_id_without_the_table",
                [](const fs::path& f, const fs::path&) {
                  // Id and version both match, so the missing prefs table is what must be noticed.
                  ExecOn(f,
                         "CREATE TABLE other (x);"
                         "PRAGMA application_id = 1397116977; PRAGMA user_version = 1;");
                }},
        BadFile{
            "a_folder_in_its_place",
            [](const fs::path& f, const fs::path&) {
              fs::create_directory(f);
              // With something inside, the folder cannot be got rid of as an empty one; it has to
              // be moved with its contents.
              WriteFileBytes(f / "inside", "x");
            }}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

// SQLite treats a file of zero bytes as an empty database, and there is nothing in it to keep. The
// origin is therefore Created, not Replaced, and no warning is due.
TEST(StoreFileTest, an_empty_file_becomes_a_fresh_store_without_a_line) {
  TempDir dir;
  WriteFileBytes(dir.path() / "prefs.sqlite", "");
  LogCapture log;
  auto store = PrefStore::Open(dir.path());
  EXPECT_EQ(store->origin(), StoreOrigin::Created);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(CorruptFilesIn(dir.path()).empty());
}

TEST(StoreFileTest, a_log_left_beside_a_bad_file_moves_with_it_and_is_never_replayed) {
  TempDir live, dir;
  // A store whose file is later cut in half, with a log holding one more committed write.
  std::string bytes = ValidStoreBytes(live.path());
  // Must stay open while the log is copied: when the last connection closes, SQLite normally moves
  // the log into the main file and deletes it.
  auto other = PrefStore::Open(live.path());
  other->SetInt("late", 1);
  fs::copy_file(live.path() / "prefs.sqlite-wal", dir.path() / "prefs.sqlite-wal");
  std::string walBytes = ReadFileBytes(dir.path() / "prefs.sqlite-wal");
  ASSERT_FALSE(walBytes.empty());
  WriteFileBytes(dir.path() / "prefs.sqlite", bytes.substr(0, bytes.size() / 2));

  LogCapture log;
  {
    auto store = PrefStore::Open(dir.path());
    ASSERT_EQ(store->origin(), StoreOrigin::Replaced);
    // Finding "late" would mean the old log had been applied to the new store.
    EXPECT_FALSE(store->HasKey("late"));
    store->SetInt("mine", 1);
  }
  auto moved = CorruptFilesIn(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  fs::path movedWal = moved[0];
  movedWal += "-wal";
  // The log is kept next to the bad file under the matching name, unchanged, so the pair still
  // belongs together.
  EXPECT_TRUE(ReadFileBytes(movedWal) == walBytes);
  auto reopened = PrefStore::Open(dir.path());
  EXPECT_EQ(reopened->origin(), StoreOrigin::Existing);
  EXPECT_FALSE(reopened->HasKey("late"));
  EXPECT_FALSE(reopened->HasKey("key3"));
  EXPECT_EQ(reopened->GetInt("mine"), 1);
}

// Names of moved files carry a time in whole seconds, and both rounds usually fall within the same
// second, so a clash of names has to be resolved without overwriting.
TEST(StoreFileTest, a_second_bad_file_never_overwrites_the_first_one_moved_aside) {
  TempDir dir;
  SetConsoleLogging(false);
  for (const char* junk : {"first junk", "second junk"}) {
    WriteFileBytes(dir.path() / "prefs.sqlite", junk);
    // The store is a temporary and closes at the end of the statement, before the next round
    // writes junk over its file.
    EXPECT_EQ(PrefStore::Open(dir.path())->origin(), StoreOrigin::Replaced);
  }
  SetConsoleLogging(true);
  auto moved = CorruptFilesIn(dir.path());
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_TRUE(ReadFileBytes(moved[0]) != ReadFileBytes(moved[1]));
}

TEST(StoreFileTest, a_file_locked_by_another_process_is_left_alone) {
  TempDir dir;
  fs::path file = dir.path() / "prefs.sqlite";
  { PrefStore::Open(dir.path())->SetInt("XP", 5); }
  // Read before the holder opens the file, and again only after it closes: on POSIX systems,
  // closing any descriptor of a file drops the locks the process holds on it.
  std::string before = ReadFileBytes(file);
  // A second connection in this process stands in for the other process; SQLite makes the two
  // conflict in the same way.
  SqliteDatabase holder;
  ASSERT_EQ(holder.Open(file.string()), 0);
  ASSERT_EQ(holder.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"), 0) << holder.lastError();

  LogCapture log;
  auto store = PrefStore::Open(dir.path());
  // Locked is not corrupt: the store falls back to memory and nothing is moved aside.
  EXPECT_EQ(store->origin(), StoreOrigin::InMemory);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("is locked by another process"), 1);
  EXPECT_TRUE(CorruptFilesIn(dir.path()).empty());
  holder.Exec("COMMIT");
  holder.Close();
  EXPECT_TRUE(ReadFileBytes(file) == before);
  EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("XP"), 5);
}

// A store of another kind (as the game services keep), opened without writing values back.
constexpr StoreSchema kScoresSchema{"score store", 0x53465458, 1,
                                    "CREATE TABLE scores (board TEXT NOT NULL, value INTEGER NOT NULL);",
                                    "SELECT board, value FROM scores LIMIT 0"};

TEST(StoreFileTest, a_store_that_cannot_be_written_for_now_is_kept_and_read_into_memory) {
  TempDir dir;
  fs::path file = dir.path() / "scores.sqlite";
  {
    OpenedStore opened = OpenStoreFile(file, kScoresSchema);
    ASSERT_EQ(opened.origin, StoreOrigin::Created);
    ASSERT_EQ(opened.db.Exec("INSERT INTO scores VALUES ('Surface', 9), ('Simulation', 4);"), 0);
  }
  std::string before = ReadFileBytes(file);
  // Created once the first connection has closed, and declared before reopened, which is therefore
  // destroyed first.
  testing::FailingVfs vfs;
  vfs.writeError = SQLITE_FULL;
  vfs.shmError = SQLITE_IOERR_SHMSIZE;
  LogCapture log;
  {
    OpenedStore opened = OpenStoreFile(file, kScoresSchema);
    EXPECT_EQ(opened.origin, StoreOrigin::InMemory);
    // Tells a memory store filled from the file apart from one that starts empty.
    EXPECT_TRUE(opened.copiedFromFile);
    std::int64_t best = 0;
    ASSERT_TRUE(opened.db.QueryInt("SELECT max(value) FROM scores", best));
    EXPECT_EQ(best, 9);
    // Accepted in memory only. At this level nothing is written back on close, so the file must
    // still match its old bytes below.
    EXPECT_EQ(opened.db.Exec("INSERT INTO scores VALUES ('Surface', 11);"), 0);
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("score store: cannot write " + file.string()), 1) << log.lines()[0];
  EXPECT_EQ(log.Count("left the file as it is and read its values; values are kept in memory "
                      "for this run only"),
            1)
      << log.lines()[0];
  EXPECT_TRUE(CorruptFilesIn(dir.path()).empty());
  EXPECT_TRUE(ReadFileBytes(file) == before);

  vfs.Heal();
  // Reopening returns no value on failure, where OpenStoreFile would hand out a store in memory.
  EXPECT_FALSE(ReopenStoreFile(dir.path() / "missing-folder" / "scores.sqlite", kScoresSchema));
  auto reopened = ReopenStoreFile(file, kScoresSchema);
  ASSERT_TRUE(reopened.has_value());
  EXPECT_EQ(reopened->origin, StoreOrigin::Existing);
}

// The stamp is appended to the full path, so the file stays in its folder. Second 0 is the start
// of 1970, and 1700000000 is 14 November 2023, 22:13:20 UTC.
TEST(StoreFileTest, corrupt_names_carry_a_utc_timestamp) {
  EXPECT_EQ(CorruptFileName("/d/prefs.sqlite", 0), fs::path("/d/prefs.sqlite.corrupt-19700101T000000Z"));
  EXPECT_EQ(CorruptFileName("prefs.sqlite", 1700000000), fs::path("prefs.sqlite.corrupt-20231114T221320Z"));
}

}  // namespace
}  // namespace engine
