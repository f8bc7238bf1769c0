/*
 * Reads a whole file into memory under a size bound and puts into words why one cannot be used.
 * Read opens the path first and then judges the open descriptor, so the kind and size it checks
 * belong to the same file whose bytes it returns, even if the path is replaced meanwhile. Each
 * read ends in one of three ways: bytes, missing, or a refusal that has also gone to ErrorLog.
 */
#include "engine/core/file_reader.h"

#include "engine/core/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return S_ISREG(mode) ? "" : "not a regular file";
}

// Divides by 1024 until the value drops below it: 512 gives "512 bytes", 1536 gives "1.5 KiB". The
// bound on `unit` keeps the index inside the table, so larger sizes stay in TiB.
std::string Size(std::size_t bytes) {
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
    return text;
}

// Closes the descriptor on whichever return path Read takes. A copy would close the same number
// twice, hence none is allowed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string FileRead::Problem() const {
    return missing ? "it does not exist" : refusal;
}

// Follows links and opens nothing, so a link to a FIFO is reported as a FIFO.
std::string FileReader::NotAFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return KindOf(info.st_mode);
}

FileRead FileReader::Read(const std::filesystem::path& file, std::size_t limit) {
    FileRead result;
    // Every refusal is in errors.log, whatever the caller makes of it (defaults, the other copy, a refusal
    // of its own).
    auto refuse = [&](const std::string& why) {
        result.refusal = file.string() + " " + why;
        ErrorLog::Refused("not read: " + result.refusal);
        return result;
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist there
        // either. Missing is an ordinary answer and is not logged.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.missing = true;
            return result;
        }
        return refuse(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return refuse(std::string("cannot be looked at: ") + std::strerror(errno));
    if (const std::string kind = KindOf(info.st_mode); !kind.empty())
        return refuse("is " + kind + ", not a file");
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > limit)
        return refuse("is " + Size(size) + ", more than the " + Size(limit) + " a file of its kind may have");
    // The file may grow while it is read: one byte past the limit is enough to tell.
    std::string bytes(size + 1, '\0');
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so the same read is repeated.
            if (errno == EINTR) continue;
            return refuse(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have > limit)
            return refuse("grew beyond the " + Size(limit) +
                          " a file of its kind may have while it was read");
        // A full buffer means the file outgrew the size seen by fstat. With a limit of 100 and a
        // size of 30, the buffer goes from 31 to 62 to 101 bytes, and filling the last one is
        // refused above.
        if (have == bytes.size()) bytes.resize(std::min(limit + 1, bytes.size() * 2));
    }
    // Drops the unused zero bytes, at least the spare one.
    bytes.resize(have);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace engine
