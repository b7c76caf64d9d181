#pragma once
// One prepared SQLite statement, owned and finalized on destruction. Text and blob parameters
// are bound without copying: the caller keeps the bound bytes alive until Reset(), which every
// use ends with (ScopedReset does it on scope exit). Main thread only, like its database.
#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool valid() const { return statement_ != nullptr; }

  // Parameters are 1-based. Each returns an SQLite result code (SQLITE_OK on success).
  int BindInt64(int index, std::int64_t value);
  int BindDouble(int index, double value);
  int BindText(int index, std::string_view text);
  int BindNull(int index);

  // Runs to the next row: SQLITE_ROW, SQLITE_DONE, or an error code.
  int Step();
  // Steps once and reports SQLITE_DONE/SQLITE_ROW as SQLITE_OK, then resets the statement.
  int Run();

  // Columns are 0-based and valid until the next Step() or Reset().
  int ColumnType(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  // The column as text; empty for NULL. Holds embedded NUL bytes verbatim.
  std::string_view ColumnText(int column) const;

  // Rewinds and clears every binding, releasing the caller's bound bytes.
  void Reset();

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Resets a statement when the scope ends, so an early return never leaves it bound.
class ScopedReset {
 public:
  explicit ScopedReset(SqliteStatement& statement) : statement_(statement) {}
  ~ScopedReset() { statement_.Reset(); }
  ScopedReset(const ScopedReset&) = delete;
  ScopedReset& operator=(const ScopedReset&) = delete;

 private:
  SqliteStatement& statement_;
};

}  // namespace engine
