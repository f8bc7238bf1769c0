/*
 * Keeps a second game off a data folder with flock on a file inside it. Acquire opens and locks
 * the file, and the destructor's close lets go, so the object has to outlive the use of the
 * folder.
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

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / FileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and the lock
    // with it.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved before close, which may change errno.
    const int why = errno;
    ::close(fd_);
    fd_ = -1;
    error = why == EWOULDBLOCK ? "another Mergefront is already running on the data folder " + folder.string() +
                                     "; close it first (or give this one another --data-dir)"
                               : "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
    return false;
}
