#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The largest file of each kind the game reads. Anything larger is not what the game wrote (a sparse file,
// another program's data) and is refused before a byte of it is held in memory.
namespace FileLimit {
inline constexpr std::size_t KiB = 1024, MiB = 1024 * KiB;
inline constexpr std::size_t Keys = 4 * KiB;          // the key files, the save generation
inline constexpr std::size_t Preferences = 16 * KiB;  // prefs.txt
inline constexpr std::size_t Settings = 1 * MiB;      // settings.conf, the remote configuration, user-dirs
inline constexpr std::size_t KeyValue = 16 * MiB;     // kvstore.dat and its generations, the response cache
inline constexpr std::size_t SaveCopy = 16 * MiB;     // a saved copy (.mfsave), a play script
inline constexpr std::size_t Content = 512 * KiB;     // tables, levels, maps, languages: today's largest × 100
}  // namespace FileLimit

// What a bounded read found: the bytes, or that there is no file, or why it was refused.
struct FileRead {
    std::optional<std::string> bytes;
    bool missing = false;  // nothing at that path (or a link to nothing)
    std::string refusal;   // "<path> is a FIFO, not a file", "<path> is 3 GB, more than the 1 MiB ..."

    explicit operator bool() const { return bytes.has_value(); }
    // The refusal, or for a missing file that it is missing.
    std::string Problem() const;
};

// The one way the game and its tools read a whole file. A FIFO, a device, a socket or a folder (directly or
// through a link) would block the read or never end it; a file beyond its kind's limit would fill memory.
// So the file is opened without blocking, must be a regular file, and may not be larger than `limit`:
// anything else is refused at once, with its name and the reason (also reported to errors.log), and
// nothing is read.
class FileReader {
public:
    static FileRead Read(const std::filesystem::path& file, std::size_t limit);
    // The file's kind as a refusal names it ("a FIFO", "a character device", "a folder"); empty for a
    // regular file or one that cannot be looked at.
    static std::string NotAFile(const std::filesystem::path& file);
};

}  // namespace engine
