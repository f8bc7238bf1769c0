/*
 * Puts a thin layer between SQLite and its default file system so that a test can make writing
 * fail on demand. The constructor registers a copy of the default VFS with its own Open; each file
 * opened through it carries a shim whose methods forward to the real file. Write, truncate and
 * sync first ask Refuse, which reads the code set by Fail or Heal. Connections must be closed
 * before the object dies, because SQLite keeps a pointer to the VFS they were opened with.
 */
#pragma once

#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace mf::test {

// The real file system under the database with a switch that makes it full (or failing): while it is
// failing, every write, truncation and sync of a database file returns `code`, as SQLite reports a disk
// that is full (SQLITE_FULL) or broken (SQLITE_IOERR). Reads keep working. It becomes the default file
// system of the database library for its lifetime, so it must be made before the database is opened.
// Header-only: for the test folders that link the configuration library.
class FailingDisk {
public:
    FailingDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the real functions for whatever is not replaced below, such as deleting
        // files or checking that they exist.
        vfs_ = *real_;
        vfs_.zName = "mf-failing-disk";
        // SQLite allocates szOsFile bytes for each open file, so this asks for room for the shim
        // and the real file behind it: a 16-byte File before a 120-byte real file needs 136.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
        Self() = this;
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering a VFS that is already known only makes it the default again; it is not
        // entered twice.
        sqlite3_vfs_register(real_, 1);
        Self() = nullptr;
    }
    // SQLite holds the address of vfs_, and pAppData holds that of this object, so neither may
    // move.
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void Fail(int code = SQLITE_FULL) { failure_ = code; }
    void Heal() { failure_ = SQLITE_OK; }
    // Writes refused since the disk was made.
    int refused() const { return refused_; }

private:
    struct File {
        // Must stay the first member: SQLite sees only a sqlite3_file pointer, which Real casts
        // back to File.
        sqlite3_file base;
        sqlite3_file* real;  // the real file, right after this struct
    };
    // The file methods receive a file and no VFS, so they find the disk through this pointer. It
    // holds one disk, so two must not be alive together.
    static FailingDisk*& Self() {
        static FailingDisk* self = nullptr;
        return self;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    // Counts only the calls it turns down; Heal stops the refusals but does not reset the count.
    static int Refuse() {
        FailingDisk* disk = Self();
        if (!disk || disk->failure_ == SQLITE_OK) return SQLITE_OK;
        ++disk->refused_;
        return disk->failure_;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        // The real VFS is passed instead of `vfs`, whose pAppData belongs to this class and would
        // mean something else to the real open.
        const int rc = disk->real_->xOpen(disk->real_, name, shim->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so it is set
        // only when the real file has methods to forward to.
        shim->base.pMethods = shim->real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        // One table, built on first use, serves all files; being static, it outlives each file
        // that points to it.
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            // Version 3 tells SQLite that the shared-memory methods (from 2) and the fetch methods
            // (from 3) are present.
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            m.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
                return Real(f)->pMethods->xRead(Real(f), buf, n, at);
            };
            m.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
                // SQLITE_OK is 0, so a refusal is any non-zero code, and it returns before the
                // real file is touched.
                if (int rc = Refuse()) return rc;
                return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                if (int rc = Refuse()) return rc;
                return Real(f)->pMethods->xTruncate(Real(f), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) {
                if (int rc = Refuse()) return rc;
                return Real(f)->pMethods->xSync(Real(f), flags);
            };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            };
            m.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
            m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            // Shared memory, used for the index of a write-ahead log, is not subject to Refuse.
            m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), at, n, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), at, p);
            };
            return m;
        }();
        return methods;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    int failure_ = SQLITE_OK;
    int refused_ = 0;
};

}  // namespace mf::test
