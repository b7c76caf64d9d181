#pragma once
// The persistent preference store: int, float and string values under string keys, kept in
// "<data dir>/prefs.sqlite". A key holds one value of one type; writing another type replaces
// it. Every write is its own committed transaction, so a crash of the process loses nothing
// written before it; Save() also makes them durable against a power loss. Keys and values are
// bound as statement parameters and stored byte for byte (any text, quotes and SQL included).
// Main thread only. Reads of a missing key, or of a key holding another type, give the
// caller's fallback (0, 0.0 and "" unless given).
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/StoreFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // Opens "<dataDir>/prefs.sqlite", creating the folder and the file when missing. Never fails:
  // a bad file is moved aside (one log line, see StoreFile.h) and the store starts empty; when
  // no file can be used the store lives in memory for this run and persistent() is false.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir);
  // An empty store that lives in memory only (tests, tools).
  static std::unique_ptr<PrefStore> OpenInMemory();

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // GetString into a caller-owned buffer (no allocation once `out` has grown). True when the
  // key held a string; otherwise `out` is the fallback.
  bool ReadString(std::string_view key, std::string& out, std::string_view fallback = {}) const;
  // Whether the key holds a value of any type.
  bool HasKey(std::string_view key) const;

  // Each write is committed before it returns. False, with one log line naming the key and
  // the reason, when the file refused the write (disk full, file removed); the value is then
  // not stored.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Removes the key; removing a missing key succeeds.
  bool DeleteKey(std::string_view key);
  // Flushes every committed write to the disk (a checkpoint with fsync). False when the store
  // is not persistent or the flush failed (logged).
  bool Save();

  bool persistent() const { return origin_ != StoreOrigin::InMemory; }
  StoreOrigin origin() const { return origin_; }
  // The store's file; empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }

 private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };

  PrefStore(SqliteDatabase db, StoreOrigin origin, std::filesystem::path path);
  bool PrepareStatements();
  bool Write(std::string_view key, Kind kind, std::int64_t i, double f, std::string_view s);
  // Positions select_ on the key's row; true when it holds `kind`. The caller resets select_.
  bool Find(std::string_view key, Kind kind) const;

  SqliteDatabase db_;
  StoreOrigin origin_;
  std::filesystem::path path_;
  mutable SqliteStatement select_;
  mutable SqliteStatement exists_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement checkpoint_;
};

}  // namespace engine
