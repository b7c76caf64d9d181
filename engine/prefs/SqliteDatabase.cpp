/*
 * Wraps one SQLite connection: opening, closing, running SQL and preparing statements. Open and
 * OpenReadOnly meet in OpenWith, which closes the previous connection first, and the query helpers
 * go through Prepare and StepToRow. Errors SQLite reports leave their code and text in lastCode_
 * and lastError_; later successful calls do not clear them, but a successful open does.
 * Connections are opened without SQLite's own mutex, so one must not be used from two threads at
 * once.
 */
#include "engine/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace engine {

SqliteDatabase::~SqliteDatabase() { Close(); }

// The source is left with a null db_, so its destructor closes nothing.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), lastError_(std::move(other.lastError_)), lastCode_(other.lastCode_) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  // Without this test a self-move would close its own connection.
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    lastError_ = std::move(other.lastError_);
    lastCode_ = other.lastCode_;
  }
  return *this;
}

namespace {

// A path as the path part of a "file:" URI: every byte but unreserved ones and '/' is
// percent-encoded, so '?', '#' and '%' in a folder name stay part of the path.
std::string UriForPath(const std::string& path) {
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  constexpr char kHex[] = "0123456789ABCDEF";
  // Unsigned, so that bytes above 0x7F do not become a negative index. A space, 0x20, turns into
  // %20.
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri;
}

}  // namespace

int SqliteDatabase::Open(const std::string& path) {
  return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

int SqliteDatabase::OpenReadOnly(const std::string& path, bool immutable) {
  if (!immutable) return OpenWith(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  // The query is added after encoding, so its '?' is the one SQLite splits on. In this mode SQLite
  // takes no locks and checks for no changes, so the file must stay unchanged while it is open.
  return OpenWith(UriForPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

int SqliteDatabase::OpenWith(const std::string& name, int flags) {
  Close();
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails; it holds the message and still
    // has to be closed, in that order.
    lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    lastCode_ = rc;
    Close();
    return rc;
  }
  // From here on results can be extended codes such as SQLITE_IOERR_WRITE; their low byte is the
  // primary code.
  sqlite3_extended_result_codes(db_, 1);
  lastError_.clear();
  lastCode_ = SQLITE_OK;
  return SQLITE_OK;
}

void SqliteDatabase::Close() {
  if (db_) {
    // close_v2 defers the close until outstanding statements are finalized instead of failing.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// ROW and DONE are normal step results, so they leave the last real error in place.
void SqliteDatabase::Remember(int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  lastCode_ = rc;
  lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
}

int SqliteDatabase::Exec(std::string_view sql) {
  if (!db_) return SQLITE_MISUSE;
  // sqlite3_exec needs a terminated string, which a view does not promise.
  std::string text(sql);
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  Remember(rc);
  return rc;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  if (!db_) {
    lastError_ = "database is not open";
    lastCode_ = SQLITE_MISUSE;
    return {};
  }
  sqlite3_stmt* statement = nullptr;
  // Takes the length, so no terminator is needed, and compiles just the first statement in sql.
  // PERSISTENT tells SQLite that the statement will be kept for long.
  int rc =
      sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) {
    Remember(rc);
    sqlite3_finalize(statement);
    return {};
  }
  return SqliteStatement(statement);
}

// Runs a one-row query; false (with the reason remembered) when it fails or finds no row.
bool SqliteDatabase::StepToRow(SqliteStatement& statement) {
  // Prepare has already stored the reason.
  if (!statement.valid()) return false;
  int rc = statement.Step();
  if (rc == SQLITE_ROW) return true;
  Remember(rc);
  // Remember skips DONE, so the missing row is recorded here.
  if (rc == SQLITE_DONE) {
    lastError_ = "query returned no row";
    lastCode_ = SQLITE_DONE;
  }
  return false;
}

// On failure out keeps its old value; the same holds for QueryText.
bool SqliteDatabase::QueryInt(std::string_view sql, std::int64_t& out) {
  SqliteStatement statement = Prepare(sql);
  if (!StepToRow(statement)) return false;
  out = statement.ColumnInt64(0);
  return true;
}

bool SqliteDatabase::QueryText(std::string_view sql, std::string& out) {
  SqliteStatement statement = Prepare(sql);
  if (!StepToRow(statement)) return false;
  out = statement.ColumnText(0);
  return true;
}

}  // namespace engine
