#pragma once
// One SQLite connection, owned and closed on destruction. A thin layer over the C API that
// keeps result codes as values (no exceptions) and names the failing step in messages.
// Main thread only; statements prepared from it must be destroyed before it.
#include "engine/prefs/SqliteStatement.h"

#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class SqliteDatabase {
 public:
  static constexpr const char* kInMemory = ":memory:";

  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens `path` read-write, creating the file when missing (kInMemory: a private database in
  // memory). Returns an SQLite result code; on failure the connection is closed again and
  // lastError() says why.
  int Open(const std::string& path);
  // Opens an existing file read-only. `immutable` reads the database file alone: SQLite then
  // takes no locks and ignores any write-ahead log or journal beside it, so the caller must
  // know that none holds writes.
  int OpenReadOnly(const std::string& path, bool immutable);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs SQL text of one or more statements that return no rows. Returns a result code.
  int Exec(std::string_view sql);
  // Prepares one statement; an invalid statement is returned on failure (see lastError()).
  SqliteStatement Prepare(std::string_view sql);
  // Runs a statement that returns one row of one integer (a pragma, a count) into `out`;
  // false on failure.
  bool QueryInt(std::string_view sql, std::int64_t& out);
  // Same for one text value.
  bool QueryText(std::string_view sql, std::string& out);

  // The connection's latest error message, or why Open failed.
  const std::string& lastError() const { return lastError_; }
  // The result code of the latest failure (SQLITE_OK when none yet).
  int lastCode() const { return lastCode_; }
  sqlite3* handle() const { return db_; }

 private:
  int OpenWith(const std::string& name, int flags);
  bool StepToRow(SqliteStatement& statement);
  void Remember(int rc);

  sqlite3* db_ = nullptr;
  std::string lastError_;
  int lastCode_ = 0;
};

}  // namespace engine
