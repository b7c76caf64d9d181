#pragma once
// A file layer for SQLite that fails on demand, for tests of full disks and unreadable files.
// While an instance lives it is SQLite's default file layer: every connection opened then
// goes through it to the layer that was the default before. Close those connections before
// the instance goes. One instance at a time; main thread only.
#include <sqlite3.h>

namespace engine::testing {

class FailingVfs {
 public:
  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  // SQLITE_OK lets the call through; any other code is returned instead of doing it.
  int writeError = SQLITE_OK;  // every write to a database, log or journal (SQLITE_FULL: full disk)
  int shmError = SQLITE_OK;    // creating or growing the shared-memory index of a log
  int openError = SQLITE_OK;   // every open of a file (SQLITE_CANTOPEN: no permission)

  // Writes refused so far.
  int refusedWrites = 0;

  // Lets everything through again (the disk has room, the file can be opened).
  void Heal() { writeError = shmError = openError = SQLITE_OK; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
};

}  // namespace engine::testing
