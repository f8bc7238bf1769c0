/*
 * Guards a data folder with a non-blocking flock on a file inside it. Acquire opens the file and
 * keeps the descriptor for as long as the object lives, and the destructor closes it, which
 * releases the lock. The lock belongs to the open descriptor, so a lock file left on disk blocks
 * nobody.
 */
#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error, Mode mode) {
    const std::filesystem::path file = folder / FileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A reader needs no write access: the file opened to read (a shared lock does not need more).
    if (fd_ < 0 && mode == Mode::Shared) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        if (mode == Mode::Shared && (errno == EROFS || errno == EACCES))
            return true;  // read-only and never locked
        error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd_, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return true;
    // Saved before close, which may change errno.
    const int why = errno;
    ::close(fd_);
    // Keeps the destructor from closing a descriptor number that may by then belong to another
    // file.
    fd_ = -1;
    error = why == EWOULDBLOCK ? "another Mergefront is already running on the data folder " + folder.string() +
                                     "; close it first (or give this one another --data-dir)"
                               : "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
    return false;
}
