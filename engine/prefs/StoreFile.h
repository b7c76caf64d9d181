#pragma once
// Opening a small SQLite store file that the program owns (preferences, local services).
// The file is checked before use: it must be an SQLite database that passes a quick integrity
// check, carry the store's application id and schema version, and have the store's tables.
// A file that fails is moved aside as "<file>.corrupt-<UTC timestamp>" (with its write-ahead
// log) and a fresh store is created in its place; one log line says which file, why and where
// it went. Nothing a bad file holds is deleted.
#include "engine/prefs/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

struct StoreSchema {
  std::string_view label;        // what the store is, for log lines ("preference store")
  std::int32_t applicationId;    // written to the file header; another value means not ours
  std::int32_t version;          // schema version in the header's user_version
  std::string_view createSql;    // creates every table of an empty store
  std::string_view probeSql;     // a statement naming every table and column the code uses
};

enum class StoreOrigin {
  Existing,  // a valid file was opened
  Created,   // no file (or an empty one) was there; a fresh store was created
  Replaced,  // a bad file was moved aside and a fresh store created
  InMemory,  // no file could be used; the store lives in memory for this run
};

struct OpenedStore {
  SqliteDatabase db;             // always open
  StoreOrigin origin = StoreOrigin::InMemory;
  std::filesystem::path movedTo; // where a bad file went (Replaced only)
};

// Opens or creates the store at `file`; the folder must exist. Never fails: the fallbacks are
// a fresh file (bad file moved aside) and, when no file can be written or another process
// holds it locked, a store in memory; each fallback logs one line. Writes are committed in
// write-ahead-log mode: a committed write survives a crash of the process.
OpenedStore OpenStoreFile(const std::filesystem::path& file, const StoreSchema& schema);

// A fresh store in memory with the schema's tables, for tests and tools.
SqliteDatabase OpenStoreInMemory(const StoreSchema& schema);

// "<file>.corrupt-<YYYYMMDDThhmmssZ>" for the given UTC seconds since the epoch.
std::filesystem::path CorruptFileName(const std::filesystem::path& file, std::int64_t utcSeconds);

}  // namespace engine
