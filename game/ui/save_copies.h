#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the settings ask of the save's copies, which the game flow keeps (it sits above the interface and
// provides this to the run's services). Without it there is nothing to export or import.
class SaveCopies {
public:
    // A copy the player can bring back: its file and what it holds, in the player's words.
    struct Copy {
        std::filesystem::path file;
        std::string summary;
    };

    virtual ~SaveCopies() = default;

    // Writes a copy of the progress where the player keeps documents; the file, or nothing with `error`.
    virtual std::optional<std::filesystem::path> Export(std::string& error) = 0;
    // The folder copies are written to and found in.
    virtual std::filesystem::path Folder() = 0;
    // The copies in that folder, newest first.
    virtual std::vector<Copy> List() = 0;
    // The copy in `file` read and checked; nothing with `error` when it cannot come back.
    virtual std::optional<Copy> Check(const std::filesystem::path& file, std::string& error) = 0;
    // Starts the game again on the copy, the present save kept aside first.
    virtual void BringBack(const std::filesystem::path& file) = 0;
};
