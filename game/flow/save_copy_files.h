#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/state/save_copy.h"

// The save's copies as the settings make and bring them back: written to the player's documents folder
// (or home folder), found there again, and brought back the way "--import-save" does it — the present
// save kept aside first, the game started again on the copy, and the save put back as it was should the
// copy not go in.
class SaveCopyFiles {
public:
    static constexpr const char* FolderSetting = "save.copy_folder";
    static constexpr const char* Extension = ".mfsave";

    // The setting "save.copy_folder" when there is one; else the documents folder (XDG_DOCUMENTS_DIR, or
    // ~/Documents when it exists); else the home folder; else the data folder.
    static std::filesystem::path Folder();
    // Writes the progress to a new "mergefront-<date>-<time>.mfsave" there; the file, or nothing with
    // `error`.
    static std::optional<std::filesystem::path> Export(std::string& error);

    struct Found {
        std::filesystem::path file;
        SaveCopy copy;
    };
    // The copies in the folder that can come back, newest first.
    static std::vector<Found> List();
    // The copy in `file`, read and checked against this game; nothing with `error`.
    static std::optional<SaveCopy> Check(const std::filesystem::path& file, std::string& error);
    // "Level 2-3, 48 coins".
    static std::string Summary(const SaveCopy& copy);

    // Asks for the copy in `file` to come back: the game starts again (Application::RequestRestart), and
    // between the end of this run and the next start, with the save closed, StageBetweenRuns keeps the
    // present save aside and leaves the copy waiting for the start to bring in.
    static void RequestBringBack(const std::filesystem::path& file);
    // What a restart does before the next start: the requested copy staged, or, after a copy that did not
    // go in, the save it was to replace put back.
    static void StageBetweenRuns();
    // After the start has tried the waiting copy (SaveArchive::ApplyPending): `applied` false puts the
    // replaced save back with one more restart.
    static void Settle(bool applied);
    // What became of the last request, in the player's words, once; nothing when there is nothing to tell.
    static std::optional<std::string> TakeOutcome();
};
