// A file layer under SQLite that ends the process at a chosen write to the main database file, as
// a kill -9 in the middle of a commit would: the journal is then on disk and synced, and the
// database has the writes before that one. For a child process only (it calls _exit).
#pragma once

#include <sqlite3.h>
#include <unistd.h>

namespace dying_vfs {

constexpr const char* kName = "dying";

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
};

// Writes to the main database still allowed; below 0, no limit.
inline int& writesLeft() {
    static int left = -1;
    return left;
}

inline sqlite3_vfs*& realVfs() {
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

inline sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

inline int xClose(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
inline int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return realOf(f)->pMethods->xRead(realOf(f), p, n, o);
}
inline int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (reinterpret_cast<File*>(f)->mainDb && writesLeft() >= 0 && writesLeft()-- == 0) ::_exit(0);
    return realOf(f)->pMethods->xWrite(realOf(f), p, n, o);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
    return realOf(f)->pMethods->xTruncate(realOf(f), s);
}
inline int xSync(sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
    return realOf(f)->pMethods->xFileSize(realOf(f), s);
}
inline int xLock(sqlite3_file* f, int l) {
    return realOf(f)->pMethods->xLock(realOf(f), l);
}
inline int xUnlock(sqlite3_file* f, int l) {
    return realOf(f)->pMethods->xUnlock(realOf(f), l);
}
inline int xCheckReservedLock(sqlite3_file* f, int* r) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r);
}
inline int xFileControl(sqlite3_file* f, int op, void* a) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, a);
}
inline int xSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
inline int xDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

inline const sqlite3_io_methods* methods() {
    static const sqlite3_io_methods m = [] {
        sqlite3_io_methods io{};
        io.iVersion = 1;
        io.xClose = xClose;
        io.xRead = xRead;
        io.xWrite = xWrite;
        io.xTruncate = xTruncate;
        io.xSync = xSync;
        io.xFileSize = xFileSize;
        io.xLock = xLock;
        io.xUnlock = xUnlock;
        io.xCheckReservedLock = xCheckReservedLock;
        io.xFileControl = xFileControl;
        io.xSectorSize = xSectorSize;
        io.xDeviceCharacteristics = xDeviceCharacteristics;
        return io;
    }();
    return &m;
}

inline int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    int rc = realVfs()->xOpen(realVfs(), name, file->real, flags, out);
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? methods() : nullptr;
    return rc;
}

// Registers the layer (once) over the default one; open a database with kName to use it.
inline void install() {
    static sqlite3_vfs vfs;
    if (realVfs()) return;
    realVfs() = sqlite3_vfs_find(nullptr);
    vfs = *realVfs();
    vfs.iVersion = 1;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs()->szOsFile;
    vfs.zName = kName;
    vfs.xOpen = xOpen;
    sqlite3_vfs_register(&vfs, 0);
}

} // namespace dying_vfs
