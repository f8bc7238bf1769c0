#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the settings ask of the save's copies, which the game flow keeps (it sits above the interface and
// fills these when it starts). With nothing filled there is nothing to export or import.
struct SaveCopyHooks {
    // A copy the player can bring back: its file and what it holds, in the player's words.
    struct Copy {
        std::filesystem::path file;
        std::string summary;
    };

    // Writes a copy of the progress where the player keeps documents; the file, or nothing with `error`.
    static std::function<std::optional<std::filesystem::path>(std::string& error)>& Export();
    // The folder copies are written to and found in.
    static std::function<std::filesystem::path()>& Folder();
    // The copies in that folder, newest first.
    static std::function<std::vector<Copy>()>& List();
    // The copy in `file` read and checked; nothing with `error` when it cannot come back.
    static std::function<std::optional<Copy>(const std::filesystem::path& file, std::string& error)>& Check();
    // Starts the game again on the copy, the present save kept aside first.
    static std::function<void(const std::filesystem::path& file)>& BringBack();
};
