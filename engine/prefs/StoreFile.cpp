#include "engine/prefs/StoreFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Another process may hold the file for a moment (a second copy of the program); waiting a
// little is better than falling back to memory.
constexpr int kBusyTimeoutMs = 2000;

struct Problem {
  int code;            // SQLite result code behind the problem
  std::string reason;  // for the log line
};

bool IsLockedByOther(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only a file shown to be damaged or not ours is moved aside; every other failure (input/
// output, full disk, permission, read-only, cannot open, locked, out of memory) says nothing
// about what the file holds, so the file stays where it is.
bool IsDamaged(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Problem FromDb(const SqliteDatabase& db) { return {db.lastCode(), db.lastError()}; }

// SQLite's integrity report spans lines; a log line must not.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      line += "; ";
    } else if (c != '\r') {
      line += c;
    }
  }
  constexpr std::string_view kBanner = "*** in database main ***; ";
  if (line.starts_with(kBanner)) line.erase(0, kBanner.size());
  return line;
}

std::optional<Problem> CreateSchema(SqliteDatabase& db, const StoreSchema& schema) {
  std::string sql = fmt::format(
      "BEGIN IMMEDIATE;\n{}\nPRAGMA application_id = {};\n"
      "PRAGMA user_version = {};\nCOMMIT;",
      schema.createSql, schema.applicationId, schema.version);
  if (db.Exec(sql) != SQLITE_OK) {
    Problem problem = FromDb(db);
    db.Exec("ROLLBACK");
    return problem;
  }
  return std::nullopt;
}

// Checks that the connection holds this store; `empty` tells whether it holds nothing yet
// (a new or zero-length file). Only reads.
std::optional<Problem> Check(SqliteDatabase& db, const StoreSchema& schema, bool& empty) {
  // The first read parses the header: a file that is not a database fails here.
  std::string check;
  if (!db.QueryText("PRAGMA quick_check(1)", check)) return FromDb(db);
  if (check != "ok") return Problem{SQLITE_CORRUPT, fmt::format("integrity check: {}", OneLine(check))};

  std::int64_t applicationId = 0, version = 0, tables = 0;
  if (!db.QueryInt("PRAGMA application_id", applicationId) || !db.QueryInt("PRAGMA user_version", version) ||
      !db.QueryInt("SELECT count(*) FROM sqlite_schema", tables)) {
    return FromDb(db);
  }
  empty = applicationId == 0 && version == 0 && tables == 0;
  if (!empty && applicationId != schema.applicationId) {
    return Problem{SQLITE_NOTADB, fmt::format("it belongs to another program (application id {:#x})",
                                              static_cast<std::uint32_t>(applicationId))};
  }
  if (!empty && version != schema.version) {
    return Problem{SQLITE_NOTADB, fmt::format("schema version {} where {} is expected", version, schema.version)};
  }
  if (!empty && !db.Prepare(schema.probeSql).valid()) {
    // A probe that fails for a reason of the file (it cannot be read) is not a verdict on
    // the tables.
    if (IsFileFailureCode(db.lastCode()) && !IsDamaged(db.lastCode())) return FromDb(db);
    return Problem{SQLITE_NOTADB, fmt::format("missing tables or columns: {}", db.lastError())};
  }
  return std::nullopt;
}

// Checks that the connection holds this store, then sets it up; creates the tables in an
// empty database (`created` tells whether it did). Nothing is written to a file before it has
// passed the checks, so a file that belongs to someone else is moved aside byte for byte.
std::optional<Problem> Configure(SqliteDatabase& db, const StoreSchema& schema, bool onDisk, int busyTimeoutMs,
                                 bool& created) {
  created = false;
  sqlite3_busy_timeout(db.handle(), busyTimeoutMs);
  bool empty = false;
  if (auto problem = Check(db, schema, empty)) return problem;
  if (onDisk) {
    std::string mode;
    if (!db.QueryText("PRAGMA journal_mode = WAL", mode)) return FromDb(db);
    if (mode != "wal") {
      return Problem{SQLITE_CANTOPEN, fmt::format("cannot keep a write-ahead log (journal mode {})", mode)};
    }
    // In WAL mode NORMAL keeps every commit through a crash of the process; a checkpoint
    // (PrefStore::Save) makes them durable against a power loss too.
    if (db.Exec("PRAGMA synchronous = NORMAL") != SQLITE_OK) return FromDb(db);
  }
  if (empty) {
    if (auto problem = CreateSchema(db, schema)) return problem;
    if (!db.Prepare(schema.probeSql).valid()) return FromDb(db);
    created = true;
  }
  return std::nullopt;
}

std::optional<Problem> TryOpen(SqliteDatabase& db, const fs::path& file, const StoreSchema& schema, int busyTimeoutMs,
                               bool& created) {
  // SQLite would fail on a folder or a device in the file's place with "cannot open", which
  // also means "no permission"; a file that is not a regular file can never be a store.
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
    return Problem{SQLITE_NOTADB, "it is not a regular file"};
  }
  if (db.Open(file.string()) != SQLITE_OK) return FromDb(db);
  // Closing the last connection normally checkpoints the log into the file and deletes it;
  // for a file that fails the checks that would rewrite what is about to be moved aside.
  sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto problem = Configure(db, schema, true, busyTimeoutMs, created);
  if (problem) {
    db.Close();
  } else {
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  return problem;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

// Renames the file and its logs out of the way. A leftover write-ahead log must not survive
// next to the fresh store, where SQLite would replay it into the new file.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  fs::path base = CorruptFileName(file, std::chrono::duration_cast<std::chrono::seconds>(now).count());
  fs::path target = base;
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
    target = WithSuffix(base, fmt::format("-{}", n));
  }
  fs::rename(file, target, ec);
  if (ec) return std::nullopt;
  for (std::string_view log : {"-wal", "-journal"}) {
    fs::path from = WithSuffix(file, log);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(target, log), ec);
    if (ec) fs::remove(from, ec);
    if (ec) return std::nullopt;
  }
  fs::remove(WithSuffix(file, "-shm"), ec);  // an index SQLite rebuilds; nothing to keep
  ec.clear();
  return target;
}

// Whether a write-ahead log or rollback journal beside `file` may hold writes that the
// database file alone lacks (then only a normal connection reads the store whole).
bool LogMayHoldWrites(const fs::path& file) {
  for (std::string_view suffix : {"-wal", "-journal"}) {
    std::error_code ec;
    fs::path log = WithSuffix(file, suffix);
    fs::file_status status = fs::status(log, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return true;
    if (!fs::exists(status) || !fs::is_regular_file(status)) continue;  // no log can be there
    if (fs::file_size(log, ec) != 0 || ec) return true;
  }
  return false;
}

// A copy in memory of what a file that cannot be opened for writing holds, when it can still
// be read and passes the checks; a full disk or a read-only file usually allows that.
std::optional<SqliteDatabase> CopyOfKeptFile(const fs::path& file, const StoreSchema& schema) {
  for (bool immutable : {false, true}) {
    if (immutable && LogMayHoldWrites(file)) break;
    SqliteDatabase reader;
    if (reader.OpenReadOnly(file.string(), immutable) != SQLITE_OK) continue;
    sqlite3_busy_timeout(reader.handle(), 0);
    bool empty = false;
    if (Check(reader, schema, empty) || empty) continue;
    if (auto copy = CopyStoreToMemory(reader)) return copy;
  }
  return std::nullopt;
}

std::string_view Promise(WhenUnavailable whenUnavailable, bool copied) {
  if (whenUnavailable == WhenUnavailable::MemoryForThisRun) {
    return "values are kept in memory for this run only";
  }
  return copied ? "this run's changes are kept in memory and written to it once it can be "
                  "written again"
                : "this run's values are kept in memory and added to it once it can be used "
                  "again (keys it holds keep their values)";
}

// The store in memory for a file that is kept in place, with the one line that says so.
void KeepFile(OpenedStore& result, const fs::path& file, bool existed, const Problem& problem,
              const StoreSchema& schema, WhenUnavailable whenUnavailable) {
  std::string name = file.string();
  result.origin = StoreOrigin::InMemory;
  result.copiedFromFile = false;
  if (IsLockedByOther(problem.code)) {
    // Reading would wait for the lock a second time; the other process has the values.
    result.db = OpenStoreInMemory(schema);
    LogError(fmt::format("{}: {} is locked by another process ({}); {}", schema.label, name, problem.reason,
                         Promise(whenUnavailable, false)));
    return;
  }
  if (!existed) {
    result.db = OpenStoreInMemory(schema);
    LogError(fmt::format("{}: cannot create {} ({}); {}", schema.label, name, problem.reason,
                         Promise(whenUnavailable, false)));
    return;
  }
  if (auto copy = CopyOfKeptFile(file, schema)) {
    result.db = std::move(*copy);
    result.copiedFromFile = true;
    LogError(fmt::format("{}: cannot write {} ({}); left the file as it is and read its values; {}", schema.label, name,
                         problem.reason, Promise(whenUnavailable, true)));
    return;
  }
  result.db = OpenStoreInMemory(schema);
  LogError(
      fmt::format("{}: cannot open {} ({}); left the file as it is and starting with "
                  "defaults; {}",
                  schema.label, name, problem.reason, Promise(whenUnavailable, false)));
}

// Moves a bad file aside and creates a fresh store in its place, with the one line that says
// so; in memory when either step fails.
void ReplaceBadFile(OpenedStore& result, const fs::path& file, const Problem& problem, const StoreSchema& schema,
                    WhenUnavailable whenUnavailable) {
  std::string name = file.string();
  std::string_view promise = Promise(whenUnavailable, false);
  std::error_code ec;
  auto fallBackToMemory = [&](const std::string& line) {
    LogError(line);
    result.db = OpenStoreInMemory(schema);
    result.origin = StoreOrigin::InMemory;
    result.copiedFromFile = false;
  };
  auto moved = MoveAside(file, ec);
  if (!moved) {
    return fallBackToMemory(
        fmt::format("{}: {} is not a valid store ({}) and cannot be moved aside "
                    "({}); {}",
                    schema.label, name, problem.reason, ec.message(), promise));
  }
  bool created = false;
  auto fresh = TryOpen(result.db, file, schema, kBusyTimeoutMs, created);
  if (fresh) {
    return fallBackToMemory(
        fmt::format("{}: {} is not a valid store ({}); moved it to {}, but "
                    "cannot create a fresh one ({}); {}",
                    schema.label, name, problem.reason, moved->string(), fresh->reason, promise));
  }
  LogWarning(
      fmt::format("{}: {} is not a valid store ({}); moved it to {} and starting with "
                  "defaults",
                  schema.label, name, problem.reason, moved->string()));
  result.origin = StoreOrigin::Replaced;
  result.movedTo = *moved;
}

}  // namespace

bool IsFileFailureCode(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return true;
    default: return false;
  }
}

fs::path CorruptFileName(const fs::path& file, std::int64_t utcSeconds) {
  std::time_t seconds = static_cast<std::time_t>(utcSeconds);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return WithSuffix(file, fmt::format(".corrupt-{}", stamp));
}

SqliteDatabase OpenStoreInMemory(const StoreSchema& schema) {
  SqliteDatabase db;
  bool created = false;
  if (db.Open(SqliteDatabase::kInMemory) != SQLITE_OK || Configure(db, schema, false, 0, created).has_value()) {
    // Only a broken schema text or an exhausted heap gets here; both are program faults.
    LogError(fmt::format("{}: cannot create a store in memory: {}", schema.label, db.lastError()));
  }
  return db;
}

std::optional<SqliteDatabase> CopyStoreToMemory(SqliteDatabase& from) {
  SqliteDatabase copy;
  std::int64_t pageSize = 0;
  if (!from.IsOpen() || !from.QueryInt("PRAGMA page_size", pageSize) ||
      copy.Open(SqliteDatabase::kInMemory) != SQLITE_OK ||
      copy.Exec(fmt::format("PRAGMA page_size = {}", pageSize)) != SQLITE_OK) {
    return std::nullopt;
  }
  // An online backup copies every page in one read transaction of the source: a consistent
  // snapshot, header fields (application id, schema version) included.
  sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", from.handle(), "main");
  if (!backup) return std::nullopt;
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) return std::nullopt;
  return copy;
}

OpenedStore OpenStoreFile(const fs::path& file, const StoreSchema& schema, WhenUnavailable whenUnavailable) {
  OpenedStore result;
  std::error_code ec;
  bool existed = fs::exists(file, ec) || ec;
  bool created = false;
  auto problem = TryOpen(result.db, file, schema, kBusyTimeoutMs, created);
  if (!problem) {
    result.origin = created ? StoreOrigin::Created : StoreOrigin::Existing;
  } else if (IsDamaged(problem->code) && existed) {
    ReplaceBadFile(result, file, *problem, schema, whenUnavailable);
  } else {
    KeepFile(result, file, existed, *problem, schema, whenUnavailable);
  }
  return result;
}

std::optional<OpenedStore> ReopenStoreFile(const fs::path& file, const StoreSchema& schema) {
  OpenedStore result;
  std::error_code ec;
  bool existed = fs::exists(file, ec) || ec;
  bool created = false;
  auto problem = TryOpen(result.db, file, schema, 0, created);
  if (!problem) {
    result.origin = created ? StoreOrigin::Created : StoreOrigin::Existing;
    return result;
  }
  if (!IsDamaged(problem->code) || !existed) return std::nullopt;
  ReplaceBadFile(result, file, *problem, schema, WhenUnavailable::WriteBackLater);
  if (result.origin == StoreOrigin::InMemory) return std::nullopt;
  return result;
}

}  // namespace engine
