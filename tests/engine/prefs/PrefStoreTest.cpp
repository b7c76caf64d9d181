/*
 * Pins down what callers of the preference store can rely on: fallbacks, types, exact round trips,
 * odd keys, deletion, flushing and the switch to memory when no file can be used. Tests about
 * lasting values write through one store, let it close at the end of a block, and read through a
 * second one, so the answer comes from disk. Each test gets its own folder and log capture from
 * the fixture, and several also require that nothing was logged.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::TempDir;

class PrefStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PrefStore> Open() { return PrefStore::Open(dir.path()); }

  TempDir dir;
  LogCapture log;
};

enum class Type { Int, Float, String };

// Each type gets its own recognisable value, 7, 2.5 or "text", which the caller compares against.
void WriteAs(PrefStore& store, std::string_view key, Type type) {
  switch (type) {
    case Type::Int: ASSERT_TRUE(store.SetInt(key, 7)); break;
    case Type::Float: ASSERT_TRUE(store.SetFloat(key, 2.5f)); break;
    case Type::String: ASSERT_TRUE(store.SetString(key, "text")); break;
  }
}

TEST_F(PrefStoreTest, missing_keys_read_as_zero_empty_or_the_given_fallback) {
  auto store = Open();
  EXPECT_EQ(store->GetInt("XP"), 0);
  EXPECT_EQ(store->GetFloat("Sensitivity"), 0.0f);
  EXPECT_EQ(store->GetString("RewardStamp"), "");
  EXPECT_EQ(store->GetInt("XP", 12), 12);
  EXPECT_EQ(store->GetFloat("Sensitivity", 4.0f), 4.0f);
  EXPECT_EQ(store->GetString("RewardStamp", "never"), "never");
  EXPECT_FALSE(store->HasKey("XP"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefStoreTest, a_key_of_another_type_reads_as_the_fallback_but_exists) {
  for (Type written : {Type::Int, Type::Float, Type::String}) {
    // A new store for each pass, so "k" has only ever held the one type being tried.
    auto store = PrefStore::OpenInMemory();
    WriteAs(*store, "k", written);
    SCOPED_TRACE(static_cast<int>(written));
    EXPECT_TRUE(store->HasKey("k"));
    // A mismatch never converts: a stored 7 read as a float gives -1.0f, not 7.0f, and read as a
    // string gives "none", not "7".
    EXPECT_EQ(store->GetInt("k", -1), written == Type::Int ? 7 : -1);
    EXPECT_EQ(store->GetFloat("k", -1.0f), written == Type::Float ? 2.5f : -1.0f);
    EXPECT_EQ(store->GetString("k", "none"), written == Type::String ? "text" : "none");
  }
}

// A key holds one value of one type. Setting another type drops the old value, so the old getter
// falls back instead of returning stale data.
TEST_F(PrefStoreTest, writing_another_type_replaces_the_value) {
  auto store = Open();
  ASSERT_TRUE(store->SetInt("Controls", 1));
  ASSERT_TRUE(store->SetString("Controls", "custom"));
  EXPECT_EQ(store->GetInt("Controls", -1), -1);
  EXPECT_EQ(store->GetString("Controls"), "custom");
  ASSERT_TRUE(store->SetFloat("Controls", 0.25f));
  EXPECT_EQ(store->GetString("Controls", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("Controls"), 0.25f);
}

TEST_F(PrefStoreTest, values_survive_reopening_exactly) {
  // Compared with exact equality later, so 0.1f has to come back with the same bits, and the
  // largest float and infinity must pass through unchanged.
  const float floats[] = {
      4.0f, 35.0f, 0.1f, -1e-30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
  const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
  // The explicit length 10 keeps the text after the embedded nul; built from the bare literal the
  // string would end at "nul". The 100000-character one is far larger than a database page.
  const std::string strings[] = {"", "2024-05-01 14:00:00", "naïve ünïcødé ✓", std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};
  {
    // Nothing calls Save here: closing the store at the end of the block must be enough to keep
    // the values.
    auto store = Open();
    EXPECT_EQ(store->origin(), StoreOrigin::Created);
    for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
  }
  auto store = Open();
  EXPECT_EQ(store->origin(), StoreOrigin::Existing);
  EXPECT_EQ(store->path(), dir.path() / "prefs.sqlite");
  for (std::size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(store->GetFloat("f" + std::to_string(i)), floats[i]);
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store->GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_TRUE(log.lines().empty());
}

// The file can hold 64-bit integers, while the getter returns an int. Out-of-range values are
// clamped, not cut to their low 32 bits, which would turn 2^40 into 0 and INT_MAX + 1 into
// INT_MIN.
TEST_F(PrefStoreTest, an_integer_beyond_int_in_the_file_reads_as_the_nearest_int) {
  { Open()->SetInt("XP", 1); }
  struct Case {
    std::int64_t stored;
    int read;
  };
  // Far above, one above, far below, and an ordinary -5 that must pass through unclamped.
  for (const Case& c : {Case{std::int64_t{1} << 40, INT_MAX}, Case{std::int64_t{INT_MAX} + 1, INT_MAX},
                        Case{-(std::int64_t{1} << 40), INT_MIN}, Case{-5, -5}}) {
    {
      // A plain connection puts in values that do not fit the int the store works with. It is
      // scoped so that it is gone before the store opens the file.
      SqliteDatabase db;
      ASSERT_EQ(db.Open((dir.path() / "prefs.sqlite").string()), 0);
      ASSERT_EQ(db.Exec("UPDATE prefs SET value = " + std::to_string(c.stored) + " WHERE key = 'XP'"), 0);
    }
    EXPECT_EQ(Open()->GetInt("XP"), c.read) << c.stored;
  }
}

TEST_F(PrefStoreTest, a_nan_float_reads_back_as_nan) {
  auto store = Open();
  ASSERT_TRUE(store->SetFloat("n", std::nanf("")));
  EXPECT_TRUE(store->HasKey("n"));
  // NaN is unequal to itself, so EXPECT_EQ cannot be used. SQLite stores a bound NaN as NULL, so
  // the store must tell that apart from a missing key; the fallback of 1.0f would show up here if
  // it did not.
  EXPECT_TRUE(std::isnan(store->GetFloat("n", 1.0f)));
}

// Keys are data, never SQL or patterns. The explicit lengths keep the text after a nul, so
// "nul\0key" and "nul\0other" must stay two keys and neither may be found as "nul".
TEST_F(PrefStoreTest, keys_with_quotes_and_sql_text_are_stored_verbatim) {
  const std::vector<std::string> keys = {
      "'",
      "\"",
      "''",
      "key'; DROP TABLE prefs; --",
      "\"); DELETE FROM prefs; --",
      "%",
      "_",
      "a%",
      "?1",
      ":key",
      "@x",
      "$y",
      "",
      " ",
      "PreFs",
      std::string("nul\0key", 7),
      std::string("nul\0other", 9),
      std::string(5000, '\''),
  };
  {
    auto store = Open();
    // With pattern matching, "%", "_" and "a%" would each find this key, and the HasKey checks
    // below would fail.
    ASSERT_TRUE(store->SetInt("a", -5));
    // Wildcards and placeholders match nothing but themselves.
    for (const auto& key : keys) EXPECT_FALSE(store->HasKey(key)) << key;
    // Every key gets its own number, its index plus 100, so two keys that fell together would show
    // as a wrong value.
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i) + 100));
  }
  auto store = Open();
  ASSERT_EQ(store->origin(), StoreOrigin::Existing);
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
  EXPECT_EQ(store->GetInt("a"), -5);
  EXPECT_FALSE(store->HasKey("nul"));
  // Only "PreFs" was written, so this also shows that keys are case-sensitive.
  EXPECT_FALSE(store->HasKey("prefs"));
  ASSERT_TRUE(store->DeleteKey("%"));
  // "a%" has index 7, hence 107.
  EXPECT_EQ(store->GetInt("a%"), 107);  // untouched by deleting "%"
}

TEST_F(PrefStoreTest, a_deleted_key_is_gone_after_reopening) {
  {
    auto store = Open();
    store->SetInt("HD", 1);
    store->SetString("RewardStamp", "x");
    ASSERT_TRUE(store->DeleteKey("HD"));
    // Deleting a key that does not exist counts as success.
    ASSERT_TRUE(store->DeleteKey("never written"));
    EXPECT_FALSE(store->HasKey("HD"));
    EXPECT_EQ(store->GetInt("HD", 9), 9);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("HD"));
  EXPECT_EQ(store->GetString("RewardStamp"), "x");
}

TEST_F(PrefStoreTest, save_flushes_the_log_into_the_database_file) {
  auto store = Open();
  std::filesystem::path wal = store->path();
  wal += "-wal";
  for (int i = 0; i < 50; ++i) store->SetInt("Skin" + std::to_string(i), i);
  // Writes land in the log first; without this check an empty log after Save would prove nothing.
  ASSERT_GT(std::filesystem::file_size(wal), 0u);
  EXPECT_TRUE(store->Save());
  // Save empties the log but leaves the file in place; file_size would throw if it were gone.
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  // The database file alone now holds every value.
  std::filesystem::path copy = dir.path() / "copy";
  std::filesystem::create_directory(copy);
  // Copied without its log, so the value read below must come from the main file.
  std::filesystem::copy_file(store->path(), copy / "prefs.sqlite");
  auto reopened = PrefStore::Open(copy);
  EXPECT_EQ(reopened->GetInt("Skin49"), 49);
}

TEST_F(PrefStoreTest, a_store_in_memory_works_but_cannot_save) {
  auto store = PrefStore::OpenInMemory();
  EXPECT_FALSE(store->persistent());
  ASSERT_TRUE(store->SetFloat("Acceleration", 35.0f));
  EXPECT_EQ(store->GetFloat("Acceleration"), 35.0f);
  // There is no file to flush to, so Save reports failure even though every write succeeded.
  EXPECT_FALSE(store->Save());
}

TEST_F(PrefStoreTest, a_missing_data_folder_is_created) {
  // Both levels are missing, so the parent has to be created as well.
  auto nested = dir.path() / "a" / "b";
  auto store = PrefStore::Open(nested);
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite"));
}

TEST_F(PrefStoreTest, an_unusable_data_folder_gives_a_store_in_memory_and_one_line) {
  // A plain file stands where a parent folder is needed, so the folder cannot be created, whatever
  // the user's rights.
  testing::WriteFileBytes(dir.path() / "file", "not a folder");
  auto store = PrefStore::Open(dir.path() / "file" / "sub");
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->SetInt("XP", 3));
  EXPECT_EQ(store->GetInt("XP"), 3);
  // The write and read above add nothing to the log; opening alone accounts for the line, and it
  // names the folder.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("kept in memory for this run only"), 1);
  EXPECT_EQ(log.Count((dir.path() / "file" / "sub").string()), 1);
}

}  // namespace
}  // namespace engine
