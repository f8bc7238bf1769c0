#include "game/config/db/save_folder_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Db {
namespace {

std::string Words(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
            return "the folder is read-only";
        case EACCES:
        case EPERM:
            return "the game has no permission to write there";
        default:
            return "it cannot be written";
    }
}

}  // namespace

std::string SaveFolderCheck::WhyNoSave(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / "mergefront.write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        return Words(error) + " (" + std::strerror(error) + ")";
    }
    // Reserving the room asks the file system for it at once, with no bytes to write or sync; one that
    // cannot reserve (some network file systems) is asked by writing them.
    int error = ::fallocate(fd, 0, 0, static_cast<off_t>(Room)) == 0 ? 0 : errno;
    const bool reserved = error == 0;
    if (error == EOPNOTSUPP || error == ENOSYS || error == EINTR) error = 0;
    const std::vector<char> block(reserved ? 0 : 64 * 1024, '\0');
    for (std::size_t written = reserved ? Room : 0; written < Room && !error;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) written += static_cast<std::size_t>(n);
    }
    // A file system may take the bytes and only find out at the sync that there is no room for them.
    if (!error && !reserved && ::fsync(fd) != 0) error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return error ? Words(error) + " (" + std::strerror(error) + ")" : std::string();
}

}  // namespace Db
