/*
 * Replaces whole files by writing a sibling with ".tmp" appended and renaming it over the target,
 * and moves files aside under a time-stamped name. Write goes through create, write, sync and
 * rename in that order, so a failure at any of these leaves the target as it was. The durability
 * argument decides which of the two syncs run, the file's and the folder's.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

bool AtomicFile::Write(const fs::path& target, std::string_view bytes, std::string* error, bool ownerOnly,
                       Durability durability) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + target.string() + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    // The error code is not looked at: if the folder is still missing, the open below fails and
    // reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) return fail("cannot create a temporary file for");
    // One write may take fewer bytes than asked: of 10 bytes, 6 may go first, then 4 from offset
    // 6. An interrupted call is simply repeated.
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the target's name on contents that
    // never reached the disk.
    if (durability != Durability::Unsynced && ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot sync");
    }
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot replace");
    }
    // Make the rename itself durable.
    if (durability == Durability::Synced && target.has_parent_path()) {
        int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

std::string AtomicFile::TimeStamp() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

fs::path AtomicFile::SetAside(const fs::path& file, const std::string& tag, const fs::path& namedAfter) {
    const std::string stem =
        (namedAfter.empty() ? file : namedAfter).string() + "." + tag + "-" + TimeStamp();
    fs::path target = stem;
    // A taken name gets "-2" first, then "-3" and so on.
    for (int n = 2; fs::exists(target); ++n) target = stem + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    return ec ? fs::path() : target;
}

}  // namespace engine
