/*
 * Keeps typed key/value preferences in an SQLite table and goes on working from memory when the
 * file fails. Typed reads go through Find on select_; writes and deletes run a prepared statement
 * and, when the file refuses it, RunFromMemory swaps db_ for a database in memory and the
 * statement runs once more. From then on NoteChange collects the changed keys until WriteBack puts
 * them into the file and swaps db_ back. The statements belong to the current connection, so each
 * swap drops them first and prepares them again afterwards.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

// One row per key. `value` has no declared type, so SQLite keeps the bound storage class
// (integer, real, text) unconverted; `kind` records which accessor wrote it.
constexpr StoreSchema kSchema{
    "preference store",
    0x53465031,  // "SFP1"
    1,
    "CREATE TABLE prefs (\n"
    "  key TEXT PRIMARY KEY NOT NULL,\n"
    "  kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),\n"
    "  value\n"
    ") WITHOUT ROWID;",
    "SELECT key, kind, value FROM prefs LIMIT 0",
};

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dataDir) {
  fs::path file = dataDir / kFileName;
  std::string reason;
  // This path leaves file_ empty, so no write-back is tried later, unlike a store that falls back
  // to memory further down.
  if (!EnsureDataDirectory(dataDir, reason)) {
    LogError(
        fmt::format("preference store: cannot use {} ({}); values are kept in memory for "
                    "this run only",
                    file.string(), reason));
    return OpenInMemory();
  }
  OpenedStore opened = OpenStoreFile(file, kSchema, WhenUnavailable::WriteBackLater);
  bool inMemory = opened.origin == StoreOrigin::InMemory;
  std::unique_ptr<PrefStore> store(new PrefStore(std::move(opened.db), opened.origin, inMemory ? fs::path() : file));
  if (!store->PrepareStatements()) return OpenInMemory();
  if (inMemory) {
    // A filled file_ is what makes writeBackPending() true; path_ stays empty while the values
    // live in memory.
    store->file_ = file;
    store->copiedFromFile_ = opened.copiedFromFile;
    store->nextWriteBack_ = std::chrono::steady_clock::now() + kWriteBackInterval;
  }
  return store;
}

// With file_ left empty, writeBackPending() stays false: NoteChange records nothing and Save
// returns false.
std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  std::unique_ptr<PrefStore> store(new PrefStore(OpenStoreInMemory(kSchema), StoreOrigin::InMemory, fs::path()));
  store->PrepareStatements();
  return store;
}

// Prepares nothing itself; both factories call PrepareStatements before they hand the store out.
PrefStore::PrefStore(SqliteDatabase db, StoreOrigin origin, fs::path path)
    : db_(std::move(db)), origin_(origin), path_(std::move(path)) {}

PrefStore::~PrefStore() {
  // Last try, made without waiting for the interval. A write-back the file refuses leaves changed_
  // as it was, so the message can count the lost keys.
  if (writeBackPending() && !changed_.empty() && !WriteBack()) {
    LogError(
        fmt::format("preference store: {} still cannot be written; {} value(s) of this run "
                    "are lost",
                    file_.string(), changed_.size()));
  }
  // Statements go before the connection (member order would do it too; this says it).
  DropStatements();
}

// Must run before db_ is replaced: a statement belongs to the connection that prepared it, and an
// open one would keep the old connection alive after its close.
void PrefStore::DropStatements() {
  select_ = {};
  exists_ = {};
  upsert_ = {};
  delete_ = {};
  checkpoint_ = {};
}

// Has to follow every change of db_. The upsert replaces kind and value together, so SetFloat on a
// key that held an int turns that same row into a float.
bool PrefStore::PrepareStatements() {
  select_ = db_.Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
  exists_ = db_.Prepare("SELECT 1 FROM prefs WHERE key = ?1");
  upsert_ = db_.Prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  delete_ = db_.Prepare("DELETE FROM prefs WHERE key = ?1");
  checkpoint_ = db_.Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
  bool ok = select_.valid() && exists_.valid() && upsert_.valid() && delete_.valid() && checkpoint_.valid();
  if (!ok) LogError(fmt::format("preference store: cannot prepare statements: {}", db_.lastError()));
  return ok;
}

// Leaves select_ on the row so that the caller can read the value from column 1. A row of another
// kind gives false without a log line, just as a missing key does; a read error is logged and also
// ends in the caller's fallback.
bool PrefStore::Find(std::string_view key, Kind kind) const {
  if (!select_.valid()) return false;
  select_.BindText(1, key);
  int rc = select_.Step();
  if (rc == SQLITE_ROW) return select_.ColumnInt64(0) == static_cast<int>(kind);
  if (rc != SQLITE_DONE) {
    LogError(fmt::format("preference store: cannot read key \"{}\": {}", key, sqlite3_errmsg(db_.handle())));
  }
  return false;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  // Declared before Find so that the reset runs on return, after the value has been read from the
  // row.
  ScopedReset reset(select_);
  if (!Find(key, Kind::Int)) return fallback;
  // The file may hold a wider integer (written by another tool); it reads as the nearest int
  // rather than wrapping.
  return static_cast<int>(std::clamp<std::int64_t>(select_.ColumnInt64(1), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  ScopedReset reset(select_);
  if (!Find(key, Kind::Float)) return fallback;
  // SQLite stores NaN as NULL.
  if (select_.ColumnType(1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  // Every float fits a double exactly, so a value from SetFloat comes back unchanged.
  return static_cast<float>(select_.ColumnDouble(1));
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  std::string out;
  ReadString(key, out, fallback);
  return out;
}

bool PrefStore::ReadString(std::string_view key, std::string& out, std::string_view fallback) const {
  ScopedReset reset(select_);
  bool found = Find(key, Kind::String);
  // Copies the text while select_ still stands on the row; the reset on return ends its lifetime.
  out.assign(found ? select_.ColumnText(1) : fallback);
  return found;
}

bool PrefStore::HasKey(std::string_view key) const {
  if (!exists_.valid()) return false;
  ScopedReset reset(exists_);
  exists_.BindText(1, key);
  int rc = exists_.Step();
  // DONE means there is no such key; another code is a read error, which is logged and answered
  // with false.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    LogError(fmt::format("preference store: cannot read key \"{}\": {}", key, sqlite3_errmsg(db_.handle())));
  }
  return rc == SQLITE_ROW;
}

// Of i, f and s the one that matches kind is bound; callers pass zero or empty for the other two.
bool PrefStore::Write(std::string_view key, Kind kind, std::int64_t i, double f, std::string_view s) {
  if (!upsert_.valid()) return false;
  auto run = [&] {
    if (!upsert_.valid()) return SQLITE_MISUSE;
    upsert_.BindText(1, key);
    upsert_.BindInt64(2, static_cast<int>(kind));
    switch (kind) {
      case Kind::Int: upsert_.BindInt64(3, i); break;
      case Kind::Float: upsert_.BindDouble(3, f); break;
      case Kind::String: upsert_.BindText(3, s); break;
    }
    return upsert_.Run();
  };
  int rc = run();
  // One retry: when the failure lies with the file, RunFromMemory replaces db_ and upsert_, and
  // run() uses the member again, so the second run goes to memory. There persistent() is false, so
  // a failure in memory is not retried.
  if (rc != SQLITE_OK && persistent() && IsFileFailureCode(rc) && RunFromMemory()) rc = run();
  if (rc != SQLITE_OK) {
    LogError(fmt::format("preference store: cannot write key \"{}\": {}", key,
                         db_.IsOpen() ? sqlite3_errmsg(db_.handle()) : sqlite3_errstr(rc)));
    return false;
  }
  // Comes after success, so a value that could not be kept is not listed as changed.
  NoteChange(key);
  return true;
}

bool PrefStore::RunFromMemory() {
  // Read before the copy is made, since later calls on this connection can overwrite its message.
  std::string reason = sqlite3_errmsg(db_.handle());
  std::optional<SqliteDatabase> copy = CopyStoreToMemory(db_);
  bool copied = copy.has_value();
  SqliteDatabase memory = copied ? std::move(*copy) : OpenStoreInMemory(kSchema);
  // Nothing has been switched yet, so the store stays on its file and the caller reports the
  // failed change.
  if (!memory.IsOpen()) return false;
  DropStatements();
  db_ = std::move(memory);
  // Moving the path from path_ to file_, together with the new origin, turns writeBackPending()
  // on.
  file_ = std::exchange(path_, fs::path());
  origin_ = StoreOrigin::InMemory;
  copiedFromFile_ = copied;
  // A copy already holds what the file does, so the list starts empty; the change that failed is
  // added once its caller has run it again.
  changed_.clear();
  nextWriteBack_ = std::chrono::steady_clock::now() + kWriteBackInterval;
  LogError(fmt::format("preference store: cannot write {} ({}); {}", file_.string(), reason,
                       copied ? "this run's changes are kept in memory and written to it once it "
                                "can be written again"
                              : "it cannot be read either; this run's values are kept in memory "
                                "and added to it once it can be used again (keys it holds keep "
                                "their values)"));
  return PrepareStatements();
}

// Does nothing while the store works on its file. A deleted key is listed too, and the write-back
// recognises it by its missing row in memory. With the 10 second interval, a write 3 seconds after
// the last try is just recorded, while one after 12 seconds also tries the file.
void PrefStore::NoteChange(std::string_view key) {
  if (!writeBackPending()) return;
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
  if (std::chrono::steady_clock::now() >= nextWriteBack_) WriteBack();
}

bool PrefStore::WriteBack() {
  // Set before the attempt so that a failed one also waits out the interval.
  nextWriteBack_ = std::chrono::steady_clock::now() + kWriteBackInterval;
  std::optional<OpenedStore> reopened = ReopenStoreFile(file_, kSchema);
  if (!reopened) return false;
  // A file that did not exist as a usable store has no values to protect, so it takes everything.
  // For an existing one the choice depends on whether this run's values were built on top of the
  // file's.
  WriteBackRule rule = reopened->origin != StoreOrigin::Existing ? WriteBackRule::Everything
                       : copiedFromFile_                         ? WriteBackRule::ChangedKeysWin
                                                                 : WriteBackRule::FileKeysWin;
  std::optional<WriteBackCount> count = WritePrefsBack(db_, reopened->db, changed_, rule);
  if (!count) return false;
  // The file holds the values by now, so memory can be let go. Up to this point a failure leaves
  // the store running from memory as before.
  DropStatements();
  db_ = std::move(reopened->db);
  origin_ = reopened->origin;
  // Takes the path back and empties file_, which ends the pending state.
  path_ = std::exchange(file_, fs::path());
  copiedFromFile_ = false;
  changed_.clear();
  std::string kept = count->kept == 0 ? std::string()
                                      : fmt::format(
                                            "; kept the file's value of {} key(s) it "
                                            "already held",
                                            count->kept);
  Log(
      fmt::format("preference store: {} can be written again; wrote {} value(s) of this run into "
                  "it{}",
                  path_.string(), count->written, kept));
  return PrepareStatements();
}

bool PrefStore::SetInt(std::string_view key, int value) { return Write(key, Kind::Int, value, 0.0, {}); }

bool PrefStore::SetFloat(std::string_view key, float value) {
  return Write(key, Kind::Float, 0, static_cast<double>(value), {});
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Kind::String, 0, 0.0, value);
}

// Makes the same single move to memory as Write. Deleting a missing key matches no row, which is
// still SQLITE_OK, and it is noted as well because the file may hold the key when the write-back
// comes.
bool PrefStore::DeleteKey(std::string_view key) {
  if (!delete_.valid()) return false;
  auto run = [&] {
    if (!delete_.valid()) return SQLITE_MISUSE;
    delete_.BindText(1, key);
    return delete_.Run();
  };
  int rc = run();
  if (rc != SQLITE_OK && persistent() && IsFileFailureCode(rc) && RunFromMemory()) rc = run();
  if (rc != SQLITE_OK) {
    LogError(fmt::format("preference store: cannot delete key \"{}\": {}", key,
                         db_.IsOpen() ? sqlite3_errmsg(db_.handle()) : sqlite3_errstr(rc)));
    return false;
  }
  NoteChange(key);
  return true;
}

bool PrefStore::Save() {
  // The result is not needed here: a successful write-back makes persistent() true for the next
  // check.
  if (writeBackPending()) WriteBack();
  if (!persistent() || !checkpoint_.valid()) return false;
  // With synchronous=NORMAL a checkpoint syncs the log, copies it into the database file and
  // syncs that; TRUNCATE then empties the log. Another process reading the file can hold the
  // checkpoint back, which the first column reports.
  ScopedReset reset(checkpoint_);
  int rc = checkpoint_.Step();
  if (rc != SQLITE_ROW) {
    LogError(fmt::format("preference store: cannot save {}: {}", path_.string(), sqlite3_errmsg(db_.handle())));
    return false;
  }
  if (checkpoint_.ColumnInt64(0) != 0) {
    LogWarning(
        fmt::format("preference store: save of {} held back by another process; the values "
                    "are committed and will be flushed later",
                    path_.string()));
    return false;
  }
  return true;
}

}  // namespace engine
