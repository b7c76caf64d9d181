/*
 * Carries preference rows from the in-memory database into the file database as one transaction.
 * WritePrefsBack takes the write lock, lets a WriteBack object copy or delete rows, then commits
 * or rolls back the whole. The rule settles which keys are visited and which side wins where both
 * have a value.
 */
#include "engine/prefs/PrefWriteBack.h"

#include <sqlite3.h>

namespace engine {

namespace {

// Binds column `from` of a row of `source` as parameter `to`, keeping its storage class.
// Text stays owned by `source` until its next step, which comes after the write runs.
void BindColumn(SqliteStatement& target, int to, const SqliteStatement& source, int from) {
  switch (source.ColumnType(from)) {
    case SQLITE_INTEGER: target.BindInt64(to, source.ColumnInt64(from)); break;
    case SQLITE_FLOAT: target.BindDouble(to, source.ColumnDouble(from)); break;
    // A NaN float preference is stored as NULL and has to arrive as NULL to read as NaN again.
    case SQLITE_NULL: target.BindNull(to); break;
    default: target.BindText(to, source.ColumnText(from)); break;
  }
}

// all_ and one_ read from memory while put_ and delete_ change the file. The rule is fixed at
// construction because it picks the conflict clause of put_.
class WriteBack {
 public:
  WriteBack(SqliteDatabase& memory, SqliteDatabase& file, WriteBackRule rule)
      : file_(file),
        all_(memory.Prepare("SELECT key, kind, value FROM prefs")),
        one_(memory.Prepare("SELECT key, kind, value FROM prefs WHERE key = ?1")),
        put_(file.Prepare(rule == WriteBackRule::FileKeysWin
                              ? "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO NOTHING"
                              : "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, "
                                "value = excluded.value")),
        delete_(file.Prepare("DELETE FROM prefs WHERE key = ?1")),
        rule_(rule) {}

  bool valid() const { return all_.valid() && one_.valid() && put_.valid() && delete_.valid(); }

  bool Run(const ChangedKeys& changed, WriteBackCount& count) {
    if (rule_ == WriteBackRule::Everything) {
      ScopedReset reset(all_);
      int rc;
      while ((rc = all_.Step()) == SQLITE_ROW) {
        if (!Put(all_, count)) return false;
      }
      return rc == SQLITE_DONE;
    }
    for (const std::string& key : changed) {
      // Runs at the end of each round; SQLite refuses to bind the next key while the statement is
      // still on a row.
      ScopedReset reset(one_);
      one_.BindText(1, key);
      int rc = one_.Step();
      if (rc == SQLITE_ROW) {
        if (!Put(one_, count)) return false;
      } else if (rc != SQLITE_DONE) {
        return false;
      } else if (rule_ == WriteBackRule::ChangedKeysWin) {
        // No row in memory means the key was deleted during the run. The count grows by 1 if the
        // file had the key and by 0 if not; under FileKeysWin the file's row is left alone.
        delete_.BindText(1, key);
        if (delete_.Run() != SQLITE_OK) return false;
        count.written += sqlite3_changes(file_.handle());
      }
    }
    return true;
  }

 private:
  bool Put(const SqliteStatement& row, WriteBackCount& count) {
    BindColumn(put_, 1, row, 0);
    BindColumn(put_, 2, row, 1);
    BindColumn(put_, 3, row, 2);
    if (put_.Run() != SQLITE_OK) return false;
    // DO NOTHING on a key the file holds changes 0 rows, which counts as kept; an insert or update
    // changes 1.
    if (sqlite3_changes(file_.handle()) > 0) {
      ++count.written;
    } else {
      ++count.kept;
    }
    return true;
  }

  SqliteDatabase& file_;
  SqliteStatement all_;
  SqliteStatement one_;
  SqliteStatement put_;
  SqliteStatement delete_;
  WriteBackRule rule_;
};

}  // namespace

std::optional<WriteBackCount> WritePrefsBack(SqliteDatabase& memory, SqliteDatabase& file, const ChangedKeys& changed,
                                             WriteBackRule rule) {
  WriteBackCount count;
  // IMMEDIATE asks for the write lock now, so a locked file is refused before a row is touched.
  if (file.Exec("BEGIN IMMEDIATE") != SQLITE_OK) return std::nullopt;
  bool ok = false;
  {
    // The inner block destroys the statements before the transaction ends.
    WriteBack writeBack(memory, file, rule);
    ok = writeBack.valid() && writeBack.Run(changed, count);
  }
  // A failed COMMIT can leave the transaction open, so it goes on to the ROLLBACK too.
  if (ok && file.Exec("COMMIT") == SQLITE_OK) return count;
  file.Exec("ROLLBACK");
  return std::nullopt;
}

}  // namespace engine
