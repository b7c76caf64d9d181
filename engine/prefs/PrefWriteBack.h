#pragma once
// Writing the preference values a run kept in memory back into the store's file, once the file
// can be written again. Both databases hold the preference table ("prefs": key, kind, value).
#include "engine/prefs/SqliteDatabase.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace engine {

using ChangedKeys = std::set<std::string, std::less<>>;

enum class WriteBackRule {
  // Memory began as a copy of the file: each changed key takes memory's value (a key deleted
  // in memory is deleted); every other key keeps what the file holds.
  ChangedKeysWin,
  // Memory began empty (the file could not be read): a changed key is added only where the
  // file has no value, since memory's value was computed without the file's.
  FileKeysWin,
  // The file is fresh (it was missing or replaced): every value in memory is written.
  Everything,
};

struct WriteBackCount {
  int written = 0;  // rows added, replaced or deleted in the file
  int kept = 0;     // changed keys whose value in the file was kept (FileKeysWin only)
};

// Writes memory's values into `file` by `rule` in one transaction. nullopt, with nothing
// written and no log line, when the file refused any part (full disk, input/output error).
std::optional<WriteBackCount> WritePrefsBack(SqliteDatabase& memory, SqliteDatabase& file, const ChangedKeys& changed,
                                             WriteBackRule rule);

}  // namespace engine
