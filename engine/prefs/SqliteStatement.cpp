/*
 * Wraps one prepared statement handle and forwards binding, stepping and column reads to the
 * SQLite C API, passing result codes back as values. A use binds parameters, steps, reads columns
 * while a row is current, then ends with Reset(), which Run() calls itself. Moving hands the
 * handle over and leaves the source null, so a single object finalizes it.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this check a self-move would finalize the handle and then keep the dangling pointer.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

int SqliteStatement::BindInt64(int index, std::int64_t value) { return sqlite3_bind_int64(statement_, index, value); }

int SqliteStatement::BindDouble(int index, double value) { return sqlite3_bind_double(statement_, index, value); }

int SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_STATIC: no copy; Reset() clears the binding before the caller's bytes can go away.
  // A non-null pointer is passed for empty text so it binds as '' rather than NULL.
  return sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

int SqliteStatement::BindNull(int index) { return sqlite3_bind_null(statement_, index); }

int SqliteStatement::Step() { return sqlite3_step(statement_); }

int SqliteStatement::Run() {
  int rc = sqlite3_step(statement_);
  // Also drops the bindings, so parameters must be bound again before the next Run().
  Reset();
  return (rc == SQLITE_DONE || rc == SQLITE_ROW) ? SQLITE_OK : rc;
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  // Asked after sqlite3_column_text, which may convert the value: an integer 42 becomes "42", size
  // 2.
  int size = sqlite3_column_bytes(statement_, column);
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

void SqliteStatement::Reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the bindings, and with them the pointers to the caller's text.
  sqlite3_clear_bindings(statement_);
}

}  // namespace engine
