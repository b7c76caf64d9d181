#pragma once
// The persistent preference store: int, float and string values under string keys, kept in
// "<data dir>/prefs.sqlite". A key holds one value of one type; writing another type replaces
// it. Every write is its own committed transaction, so a crash of the process loses nothing
// written to the file before it; Save() also makes them durable against a power loss. Keys and values are
// bound as statement parameters and stored byte for byte (any text, quotes and SQL included).
// Main thread only. Reads of a missing key, or of a key holding another type, give the
// caller's fallback (0, 0.0 and "" unless given).
#include "engine/prefs/PrefWriteBack.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/StoreFile.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // Opens "<dataDir>/prefs.sqlite", creating the folder and the file when missing. Never fails:
  // a bad file is moved aside (one log line, see StoreFile.h) and the store starts empty. A
  // file that cannot be used for now (full disk, no permission, input/output error, locked)
  // is left as it is and the store runs in memory (persistent() false), starting from a copy
  // of the file's values when it can still be read; see "Running from memory" below.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir);
  // An empty store that lives in memory only (tests, tools).
  static std::unique_ptr<PrefStore> OpenInMemory();

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // An integer the file holds beyond int's range reads as INT_MAX or INT_MIN.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // GetString into a caller-owned buffer (no allocation once `out` has grown). True when the
  // key held a string; otherwise `out` is the fallback.
  bool ReadString(std::string_view key, std::string& out, std::string_view fallback = {}) const;
  // Whether the key holds a value of any type.
  bool HasKey(std::string_view key) const;

  // Each write is committed before it returns. When the file refuses a write (disk full,
  // input/output error, file made read-only) the store logs one line, runs from memory from
  // then on and keeps the value there; see "Running from memory". False, with one log line
  // naming the key and the reason, only when the value could not be kept at all.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Removes the key; removing a missing key succeeds.
  bool DeleteKey(std::string_view key);
  // Flushes every committed write to the disk (a checkpoint with fsync). While running from
  // memory it first tries to write this run's values back into the file. False when the store
  // is not persistent (afterwards) or the flush failed (logged).
  bool Save();

  // Running from memory: while the file cannot be written, every write and delete is kept in
  // memory and the store tries again to open the file and write them into it: on each Save(),
  // on a write at most every kWriteBackInterval, and when the store is destroyed. Once that
  // succeeds (one log line) the store is persistent again and works on the file. When the run
  // started from a copy of the file, the keys written this run take this run's values and every
  // other key keeps the file's; when it could not read the file, only keys the file lacks are
  // added, so progress stored there is never replaced by values computed from defaults.
  static constexpr std::chrono::seconds kWriteBackInterval{10};

  bool persistent() const { return origin_ != StoreOrigin::InMemory; }
  StoreOrigin origin() const { return origin_; }
  // The store's file; empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }
  // Whether the store runs from memory while its file is kept, to be written back once the
  // file can be written (see "Running from memory").
  bool writeBackPending() const { return !persistent() && !file_.empty(); }

 private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };

  PrefStore(SqliteDatabase db, StoreOrigin origin, std::filesystem::path path);
  bool PrepareStatements();
  void DropStatements();
  bool Write(std::string_view key, Kind kind, std::int64_t i, double f, std::string_view s);
  // Switches from the file that refused a write to a copy of it in memory (one log line).
  bool RunFromMemory();
  // Records a change made while running from memory; tries the file when it is time.
  void NoteChange(std::string_view key);
  // Writes this run's values into the file and switches back to it; false while it cannot.
  bool WriteBack();
  // Positions select_ on the key's row; true when it holds `kind`. The caller resets select_.
  bool Find(std::string_view key, Kind kind) const;

  SqliteDatabase db_;
  StoreOrigin origin_;
  std::filesystem::path path_;
  // While running from memory: the file to write back to (empty for a store that only ever
  // lives in memory), whether memory began as a copy of it, and the keys changed since.
  std::filesystem::path file_;
  bool copiedFromFile_ = false;
  ChangedKeys changed_;
  std::chrono::steady_clock::time_point nextWriteBack_{};
  mutable SqliteStatement select_;
  mutable SqliteStatement exists_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement checkpoint_;
};

}  // namespace engine
