/*
 * A SQLite VFS that sits in front of the default one and passes calls on, except that opening,
 * writing and growing shared memory can be made to return a chosen error code. Constructing a
 * FailingVfs registers it as the default, so databases opened afterwards without naming a VFS go
 * through it; destroying it puts the real one back. Each open file carries a pointer to its
 * FailingVfs, so an error set by a test also affects files already open. The real layer is held in
 * one global, which limits this to a single instance at a time.
 */
#include "tests/engine/prefs/FailingVfs.h"

#include <gtest/gtest.h>

namespace engine::testing {

namespace {

// The wrapper's file: its own header, then the real layer's file in the bytes after it.
struct WrappedFile {
  // Must stay the first member: SQLite only knows a sqlite3_file pointer, and Wrapped casts that
  // same address back to the whole struct.
  sqlite3_file base;
  FailingVfs* owner;
  sqlite3_file* real;
};

WrappedFile& Wrapped(sqlite3_file* file) { return *reinterpret_cast<WrappedFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Wrapped(file).real; }
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

// Closes the real file and frees nothing, since the memory of both headers belongs to SQLite.
int Close(sqlite3_file* file) { return RealMethods(file).xClose(Real(file)); }
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  return RealMethods(file).xRead(Real(file), out, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  FailingVfs& owner = *Wrapped(file).owner;
  // A refused write never reaches the real file, so its contents stay as they were; the counter
  // lets a test see that a write was attempted.
  if (owner.writeError != SQLITE_OK) {
    ++owner.refusedWrites;
    return owner.writeError;
  }
  return RealMethods(file).xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) { return RealMethods(file).xTruncate(Real(file), size); }
int Sync(sqlite3_file* file, int flags) { return RealMethods(file).xSync(Real(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return RealMethods(file).xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return RealMethods(file).xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return RealMethods(file).xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return RealMethods(file).xCheckReservedLock(Real(file), out); }
int FileControl(sqlite3_file* file, int op, void* arg) { return RealMethods(file).xFileControl(Real(file), op, arg); }
int SectorSize(sqlite3_file* file) { return RealMethods(file).xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return RealMethods(file).xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
  FailingVfs& owner = *Wrapped(file).owner;
  // Only a call that may enlarge the shared memory fails; mapping a region that already exists
  // still works.
  if (extend && owner.shmError != SQLITE_OK) return owner.shmError;
  return RealMethods(file).xShmMap(Real(file), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return RealMethods(file).xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { RealMethods(file).xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return RealMethods(file).xShmUnmap(Real(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return RealMethods(file).xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return RealMethods(file).xUnfetch(Real(file), offset, page);
}

// Entries are matched by position, so their order must follow sqlite3_io_methods. Version 3 tells
// SQLite that it may call the shared memory and fetch methods, which the real layer therefore has
// to provide too.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// The layer the wrapper passes calls to (one wrapper at a time).
sqlite3_vfs* gReal = nullptr;

// These functions ignore the VFS they are called on, which is the wrapper, and hand gReal to the
// real layer because it expects its own object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gReal->xFullPathname(gReal, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void DlError(sqlite3_vfs*, int size, char* out) { gReal->xDlError(gReal, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gReal->xDlSym(gReal, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { gReal->xDlClose(gReal, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return gReal->xRandomness(gReal, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return gReal->xSleep(gReal, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return gReal->xGetLastError(gReal, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* owner = static_cast<FailingVfs*>(vfs->pAppData);
  WrappedFile& wrapped = Wrapped(file);
  wrapped.base.pMethods = nullptr;  // SQLite closes only files whose open succeeded
  wrapped.owner = owner;
  // The address just past the wrapper's header; the constructor asks for enough bytes to hold
  // both.
  wrapped.real = reinterpret_cast<sqlite3_file*>(&wrapped + 1);
  if (owner->openError != SQLITE_OK) return owner->openError;
  int rc = gReal->xOpen(gReal, name, wrapped.real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // Set last, so that SQLite calls the wrapper's methods only on a file whose real part is open.
  wrapped.base.pMethods = &kMethods;
  return SQLITE_OK;
}

}  // namespace

FailingVfs::FailingVfs() {
  // A null name asks for the current default. This has to come before registering, or the wrapper
  // would find itself and forward calls in a circle.
  real_ = sqlite3_vfs_find(nullptr);
  EXPECT_NE(real_, nullptr);
  EXPECT_EQ(gReal, nullptr) << "one FailingVfs at a time";
  gReal = real_;
  // Version 2 includes xCurrentTimeInt64 but not the system call hooks added in version 3.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per file, so the real layer's own size is added to the
  // header's.
  vfs_.szOsFile = static_cast<int>(sizeof(WrappedFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "sf-failing";
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes it the default. SQLite keeps the pointer, so the object must stay at its address
  // while registered.
  EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
}

FailingVfs::~FailingVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering the real VFS again makes it the default once more. Files opened through the
  // wrapper must be closed by then, as their methods still use the wrapped data.
  sqlite3_vfs_register(real_, 1);
  gReal = nullptr;
}

}  // namespace engine::testing
