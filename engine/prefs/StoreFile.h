#pragma once
// Opening a small SQLite store file that the program owns (preferences, local services).
// The file is checked before use: it must be an SQLite database that passes a quick integrity
// check, carry the store's application id and schema version, and have the store's tables.
// A file that fails those checks (not a database, corrupt, another program's, another schema,
// or not a regular file) is moved aside as "<file>.corrupt-<UTC timestamp>" (with its
// write-ahead log) and a fresh store is created in its place; one log line says which file,
// why and where it went. Nothing a bad file holds is deleted. A file that cannot be used for
// now (input/output error, full disk, no permission, read-only, cannot be opened, locked by
// another process) is never moved: it is left as it is and the store runs in memory.
#include "engine/prefs/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct StoreSchema {
  std::string_view label;      // what the store is, for log lines ("preference store")
  std::int32_t applicationId;  // written to the file header; another value means not ours
  std::int32_t version;        // schema version in the header's user_version
  std::string_view createSql;  // creates every table of an empty store
  std::string_view probeSql;   // a statement naming every table and column the code uses
};

enum class StoreOrigin {
  Existing,  // a valid file was opened
  Created,   // no file (or an empty one) was there; a fresh store was created
  Replaced,  // a bad file was moved aside and a fresh store created
  InMemory,  // no file could be used; the store lives in memory for this run
};

struct OpenedStore {
  SqliteDatabase db;  // always open
  StoreOrigin origin = StoreOrigin::InMemory;
  std::filesystem::path movedTo;  // where a bad file went (Replaced only)
  // InMemory only: `db` starts with a copy of what the kept file held (it could still be
  // read); otherwise it starts empty.
  bool copiedFromFile = false;
};

// What the caller does with a store in memory while its file cannot be used; it only changes
// what the log line promises.
enum class WhenUnavailable {
  MemoryForThisRun,  // the values of this run are lost when it ends
  WriteBackLater,    // the caller retries with ReopenStoreFile and writes its values back
};

// Opens or creates the store at `file`; the folder must exist. Never fails: the fallbacks are
// a fresh file (bad file moved aside) and, when the file cannot be used for now or cannot be
// created, a store in memory (with a copy of the file's values when it can still be read);
// each fallback logs one line. Writes are committed in write-ahead-log mode: a committed
// write survives a crash of the process.
OpenedStore OpenStoreFile(const std::filesystem::path& file, const StoreSchema& schema,
                          WhenUnavailable whenUnavailable = WhenUnavailable::MemoryForThisRun);

// Tries again a file that OpenStoreFile left in place: the store opened read-write
// (Existing, Created, or Replaced with the line OpenStoreFile logs for a bad file), or
// nullopt without a log line while it still cannot be used. Never waits for a lock.
std::optional<OpenedStore> ReopenStoreFile(const std::filesystem::path& file, const StoreSchema& schema);

// A fresh store in memory with the schema's tables, for tests and tools.
SqliteDatabase OpenStoreInMemory(const StoreSchema& schema);

// A store in memory holding a copy of everything `from` holds; nullopt when `from` cannot be
// read whole.
std::optional<SqliteDatabase> CopyStoreToMemory(SqliteDatabase& from);

// Whether an SQLite result code comes from the store's file (input/output, full disk,
// permission, read-only, cannot open, locked, damaged) rather than from a statement or the
// program; a write that fails so may still succeed in memory.
bool IsFileFailureCode(int code);

// "<file>.corrupt-<YYYYMMDDThhmmssZ>" for the given UTC seconds since the epoch.
std::filesystem::path CorruptFileName(const std::filesystem::path& file, std::int64_t utcSeconds);

}  // namespace engine
