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
  std::string sql = fmt::format("BEGIN IMMEDIATE;\n{}\nPRAGMA application_id = {};\n"
                                "PRAGMA user_version = {};\nCOMMIT;",
                                schema.createSql, schema.applicationId, schema.version);
  if (db.Exec(sql) != SQLITE_OK) {
    Problem problem = FromDb(db);
    db.Exec("ROLLBACK");
    return problem;
  }
  return std::nullopt;
}

// Checks that the connection holds this store, then sets it up; creates the tables in an
// empty database (`created` tells whether it did). Nothing is written to a file before it has
// passed the checks, so a file that belongs to someone else is moved aside byte for byte.
std::optional<Problem> Configure(SqliteDatabase& db, const StoreSchema& schema, bool onDisk,
                                 bool& created) {
  created = false;
  sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
  // The first read parses the header: a file that is not a database fails here.
  std::string check;
  if (!db.QueryText("PRAGMA quick_check(1)", check)) return FromDb(db);
  if (check != "ok") return Problem{SQLITE_CORRUPT, fmt::format("integrity check: {}", OneLine(check))};

  std::int64_t applicationId = 0, version = 0, tables = 0;
  if (!db.QueryInt("PRAGMA application_id", applicationId) ||
      !db.QueryInt("PRAGMA user_version", version) ||
      !db.QueryInt("SELECT count(*) FROM sqlite_schema", tables)) {
    return FromDb(db);
  }
  bool empty = applicationId == 0 && version == 0 && tables == 0;
  if (!empty && applicationId != schema.applicationId) {
    return Problem{SQLITE_NOTADB, fmt::format("it belongs to another program (application id {:#x})",
                                              static_cast<std::uint32_t>(applicationId))};
  }
  if (!empty && version != schema.version) {
    return Problem{SQLITE_NOTADB,
                   fmt::format("schema version {} where {} is expected", version, schema.version)};
  }
  if (!empty && !db.Prepare(schema.probeSql).valid()) {
    return Problem{SQLITE_NOTADB, fmt::format("missing tables or columns: {}", db.lastError())};
  }
  if (onDisk) {
    std::string mode;
    if (!db.QueryText("PRAGMA journal_mode = WAL", mode)) return FromDb(db);
    if (mode != "wal") {
      return Problem{SQLITE_CANTOPEN,
                     fmt::format("cannot keep a write-ahead log (journal mode {})", mode)};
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

std::optional<Problem> TryOpen(SqliteDatabase& db, const fs::path& file, const StoreSchema& schema,
                               bool& created) {
  if (db.Open(file.string()) != SQLITE_OK) return FromDb(db);
  // Closing the last connection normally checkpoints the log into the file and deletes it;
  // for a file that fails the checks that would rewrite what is about to be moved aside.
  sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto problem = Configure(db, schema, true, created);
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

constexpr std::string_view kMemoryOnly = "values are kept in memory for this run only";

}  // namespace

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
  if (db.Open(SqliteDatabase::kInMemory) != SQLITE_OK ||
      Configure(db, schema, false, created).has_value()) {
    // Only a broken schema text or an exhausted heap gets here; both are program faults.
    LogError(fmt::format("{}: cannot create a store in memory: {}", schema.label, db.lastError()));
  }
  return db;
}

OpenedStore OpenStoreFile(const fs::path& file, const StoreSchema& schema) {
  OpenedStore result;
  std::error_code ec;
  bool existed = fs::exists(file, ec);
  bool created = false;
  auto problem = TryOpen(result.db, file, schema, created);
  if (!problem) {
    result.origin = created ? StoreOrigin::Created : StoreOrigin::Existing;
    return result;
  }

  auto fallBackToMemory = [&](std::string line) {
    LogError(line);
    result.db = OpenStoreInMemory(schema);
    result.origin = StoreOrigin::InMemory;
    return std::move(result);
  };
  std::string name = file.string();
  if (IsLockedByOther(problem->code)) {
    return fallBackToMemory(fmt::format("{}: {} is locked by another process ({}); {}",
                                        schema.label, name, problem->reason, kMemoryOnly));
  }
  if (!existed) {
    return fallBackToMemory(fmt::format("{}: cannot create {} ({}); {}", schema.label, name,
                                        problem->reason, kMemoryOnly));
  }
  auto moved = MoveAside(file, ec);
  if (!moved) {
    return fallBackToMemory(fmt::format("{}: {} is not a valid store ({}) and cannot be moved aside "
                                        "({}); {}",
                                        schema.label, name, problem->reason, ec.message(),
                                        kMemoryOnly));
  }
  auto fresh = TryOpen(result.db, file, schema, created);
  if (fresh) {
    return fallBackToMemory(fmt::format("{}: {} is not a valid store ({}); moved it to {}, but "
                                        "cannot create a fresh one ({}); {}",
                                        schema.label, name, problem->reason, moved->string(),
                                        fresh->reason, kMemoryOnly));
  }
  LogWarning(fmt::format("{}: {} is not a valid store ({}); moved it to {} and starting with "
                         "defaults",
                         schema.label, name, problem->reason, moved->string()));
  result.origin = StoreOrigin::Replaced;
  result.movedTo = *moved;
  return result;
}

}  // namespace engine
