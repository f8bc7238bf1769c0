#pragma once

#include <filesystem>
#include <string>

// One game per data folder: two processes on the same save would each write their own run into it. The
// lock is an advisory lock on a file in the folder, held for the life of the process; the system drops it
// when the process ends, however it ends, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* FileName = "mergefront.lock";

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Exclusive for a run that writes the save; Shared for one that only reads it (--export-save): several
    // of those may read at once, never beside a run that writes, and on a read-only folder, where no lock
    // file can be made, nothing can write beside them either.
    enum class Mode { Exclusive, Shared };

    // False, with the reason in `error`, when another process holds the folder or the lock file cannot be
    // made.
    bool Acquire(const std::filesystem::path& folder, std::string& error, Mode mode = Mode::Exclusive);

private:
    int fd_ = -1;
};
