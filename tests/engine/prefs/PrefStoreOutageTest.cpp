/*
 * Puts a preference store through spells in which its file cannot be written or opened, and checks
 * that neither the old progress nor the new values are damaged. The main test runs once per
 * Outage: it writes known progress, lets the outage's begin break the file, uses the store, calls
 * end, saves, and then reads the file through a fresh store. Outages come from the error codes of
 * FailingVfs or from real changes on disk. Two further tests cover a store that closes with values
 * still waiting, once after the file has recovered and once while it still refuses.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FailingVfs;
using testing::ReadFileBytes;
using testing::TempDir;

// Key "Skin" + N holds N, so the final loop notices any value that an outage or a write-back lost
// or mixed up.
constexpr int kSkins = 100;

// What a player has after many runs: experience, a best round, settings, flushed and closed.
void WriteProgress(const fs::path& dir) {
  // The store is a local, so it is closed when this helper returns and no connection is left open
  // when the outage begins. A failed ASSERT here only leaves the helper; the test itself runs on.
  auto store = PrefStore::Open(dir);
  ASSERT_TRUE(store->persistent());
  store->SetInt("XP", 11101);
  store->SetInt("BestRound.Surface", 12);
  store->SetString("Controls", "custom");
  for (int i = 0; i < kSkins; ++i) store->SetInt("Skin" + std::to_string(i), i);
  // Flushes the log into the main file, so that the bytes a test reads from that file afterwards
  // hold the whole progress.
  ASSERT_TRUE(store->Save());
}

// The marker may stand anywhere in a name, so a log moved along with its store counts too.
bool AnythingMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

std::string Lines(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.lines()) text += line + "\n";
  return text;
}

// AtOpen breaks the file before the store is opened, so the run starts in memory. DuringRun breaks
// it under a store that has already opened the file normally.
enum class When { AtOpen, DuringRun };

struct Outage {
  const char* name;
  When when;
  // Whether the run can still read the file's values while it cannot write them.
  bool readable;
  // Both callbacks get the file layer and the path, and each case uses the one it needs. end has
  // to undo what begin did, because the test expects the next Save to succeed.
  std::function<void(FailingVfs& vfs, const fs::path& file)> begin;
  std::function<void(FailingVfs& vfs, const fs::path& file)> end;
  bool needsNonRoot = false;
  friend void PrintTo(const Outage& outage, std::ostream* out) { *out << outage.name; }
};

// Appends to the file name without a separator: prefs.sqlite becomes prefs.sqlite-wal, where
// operator/ would name a child of it. The path is taken by value, so the caller's stays unchanged.
fs::path WithSuffix(fs::path file, const char* suffix) { return file += suffix; }

// The stores are locals of the test body and so are closed before these members go, as FailingVfs
// requires. Members are destroyed in reverse order, so the file layer goes before the folder.
class PrefStoreOutageTest : public ::testing::TestWithParam<Outage> {
 protected:
  TempDir dir;
  FailingVfs vfs;
};

TEST_P(PrefStoreOutageTest, keeps_the_file_and_writes_this_runs_values_into_it_afterwards) {
  const Outage& outage = GetParam();
  // Root can open a file of mode 0, so the outage would not happen and the checks below would
  // fail.
  if (outage.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
  fs::path file = dir.path() / "prefs.sqlite";
  WriteProgress(dir.path());
  std::string before = ReadFileBytes(file);

  std::unique_ptr<PrefStore> store;
  // Created after WriteProgress, so the count of one line below covers only the run under test.
  LogCapture log;
  if (outage.when == When::AtOpen) {
    outage.begin(vfs, file);
    store = PrefStore::Open(dir.path());
    EXPECT_EQ(store->origin(), StoreOrigin::InMemory);
  } else {
    store = PrefStore::Open(dir.path());
    ASSERT_EQ(store->origin(), StoreOrigin::Existing);
    outage.begin(vfs, file);
  }

  // The run reads what it can, adds what it earned, sets a new best round and a first one
  // elsewhere, and clears a setting; every value reads back although the file refuses them.
  int xp = store->GetInt("XP");
  // 0 is the fallback for a missing key: a run that could not read the file sees no experience at
  // all.
  EXPECT_EQ(xp, outage.readable ? 11101 : 0);
  EXPECT_TRUE(store->SetInt("XP", xp + 100));
  EXPECT_TRUE(store->SetInt("BestRound.Surface", 13));
  EXPECT_TRUE(store->SetInt("BestRound.Simulation", 4));
  EXPECT_TRUE(store->DeleteKey("Controls"));
  // Reads 11201 when the file was readable and 100 when it was not.
  EXPECT_EQ(store->GetInt("XP"), xp + 100);
  EXPECT_EQ(store->GetInt("BestRound.Simulation"), 4);
  EXPECT_FALSE(store->HasKey("Controls"));
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->writeBackPending());
  EXPECT_FALSE(store->Save()) << "the file still cannot be written";
  // One line covers the whole outage, although three sets, a delete and a failed Save went by.
  ASSERT_EQ(log.lines().size(), 1u) << Lines(log);
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(AnythingMovedAside(dir.path()));

  // The disk frees up (the file can be opened again): the next save writes the run's values.
  outage.end(vfs, file);
  // Compared after end, because a file of mode 0 cannot be read before its mode is restored, and
  // before Save, which is meant to change the file.
  if (outage.when == When::AtOpen) {
    EXPECT_TRUE(ReadFileBytes(file) == before) << "the file was changed while it was kept";
  }
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(store->persistent());
  EXPECT_FALSE(store->writeBackPending());
  EXPECT_EQ(store->path(), file);
  EXPECT_EQ(log.Count("can be written again; wrote"), 1) << Lines(log);
  // A write after the recovery has to reach the file as well; the reopened store looks for it
  // below.
  EXPECT_TRUE(store->SetInt("AfterwardsToo", 1));
  // Closes the store first, so the reopened one can only get its values from disk.
  store.reset();

  auto reopened = PrefStore::Open(dir.path());
  ASSERT_EQ(reopened->origin(), StoreOrigin::Existing);
  if (outage.readable) {
    // The run saw the file's values, so what it wrote wins.
    EXPECT_EQ(reopened->GetInt("XP"), 11201);
    EXPECT_EQ(reopened->GetInt("BestRound.Surface"), 13);
    EXPECT_FALSE(reopened->HasKey("Controls"));
  } else {
    // The run started from defaults: the file's progress is never replaced by it.
    EXPECT_EQ(reopened->GetInt("XP"), 11101);
    // The run had set 13, but without having seen the 12 in the file, so the 12 stays.
    EXPECT_EQ(reopened->GetInt("BestRound.Surface"), 12);
    EXPECT_EQ(reopened->GetString("Controls"), "custom");
  }
  // The file had no such key, so the run's value is added whether or not the file was readable.
  EXPECT_EQ(reopened->GetInt("BestRound.Simulation"), 4);
  EXPECT_EQ(reopened->GetInt("AfterwardsToo"), 1);
  for (int i = 0; i < kSkins; ++i) EXPECT_EQ(reopened->GetInt("Skin" + std::to_string(i), -1), i);
  EXPECT_FALSE(AnythingMovedAside(dir.path()));
}

// Four cases fail through FailingVfs; the last two change the disk, with a folder where SQLite
// wants its log and with file mode 0. The trailing true of the last case sets needsNonRoot. The
// names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Outages, PrefStoreOutageTest,
    ::testing::Values(Outage{"disk_full_at_open", When::AtOpen, true,
                             [](FailingVfs& vfs, const fs::path&) {
                               vfs.writeError = SQLITE_FULL;
                               vfs.shmError = SQLITE_IOERR_SHMSIZE;  // no room for the log's index either
                             },
                             [](FailingVfs& vfs, const fs::path&) { vfs.Heal(); }},
                      Outage{"disk_full_during_the_run", When::DuringRun, true,
                             [](FailingVfs& vfs, const fs::path&) { vfs.writeError = SQLITE_FULL; },
                             [](FailingVfs& vfs, const fs::path&) { vfs.Heal(); }},
                      Outage{"write_error_during_the_run", When::DuringRun, true,
                             [](FailingVfs& vfs, const fs::path&) { vfs.writeError = SQLITE_IOERR_WRITE; },
                             [](FailingVfs& vfs, const fs::path&) { vfs.Heal(); }},
                      Outage{"file_cannot_be_opened", When::AtOpen, false,
                             [](FailingVfs& vfs, const fs::path&) { vfs.openError = SQLITE_CANTOPEN; },
                             [](FailingVfs& vfs, const fs::path&) { vfs.Heal(); }},
                      Outage{"a_folder_in_place_of_the_log", When::AtOpen, true,
                             [](FailingVfs&, const fs::path& file) { fs::create_directory(WithSuffix(file, "-wal")); },
                             [](FailingVfs&, const fs::path& file) { fs::remove(WithSuffix(file, "-wal")); }},
                      Outage{"file_mode_000", When::AtOpen, false,
                             [](FailingVfs&, const fs::path& file) { chmod(file.c_str(), 0); },
                             [](FailingVfs&, const fs::path& file) { chmod(file.c_str(), 0644); }, true}),
    [](const ::testing::TestParamInfo<Outage>& param) { return std::string(param.param.name); });

// No Save is called: closing the store alone has to write the value back. Heal must therefore come
// before the block ends.
TEST(PrefStoreOutage, values_kept_in_memory_are_written_when_the_store_closes) {
  TempDir dir;
  WriteProgress(dir.path());
  FailingVfs vfs;
  // No LogCapture is used here, so the expected warning is kept off the console.
  SetConsoleLogging(false);
  {
    auto store = PrefStore::Open(dir.path());
    vfs.writeError = SQLITE_FULL;
    EXPECT_TRUE(store->SetInt("XP", 11102));
    EXPECT_FALSE(store->persistent());
    vfs.Heal();
  }
  SetConsoleLogging(true);
  EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("XP"), 11102);
}

TEST(PrefStoreOutage, a_file_still_refusing_writes_at_close_says_what_is_lost) {
  TempDir dir;
  WriteProgress(dir.path());
  FailingVfs vfs;
  // Declared outside the block so that it outlives the store, whose last line is logged while it
  // closes.
  LogCapture log;
  {
    auto store = PrefStore::Open(dir.path());
    vfs.writeError = SQLITE_FULL;
    store->SetInt("XP", 11102);
  }
  EXPECT_EQ(log.Count("still cannot be written; 1 value(s) of this run are lost"), 1) << Lines(log);
  vfs.Heal();
  // The file keeps its old 11101; the refused 11102 existed only in memory.
  EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("XP"), 11101);
}

}  // namespace
}  // namespace engine
