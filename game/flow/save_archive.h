#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/state/save_copy.h"

// The player's progress taken into a SaveCopy and put back from one. A copy is made by "--export-save
// FILE"; it comes back by "--import-save FILE" or by being dropped on the launcher's recovery screen, which
// keep the save it replaces aside first and leave the copy waiting in the data folder for the next start
// to bring in.
class SaveArchive {
public:
    // A copy waiting in the data folder to be brought back by the next start.
    static constexpr const char* PendingName = "import.mfsave";

    // The progress as it is stored (the database loaded).
    static SaveCopy Take();
    // A copy's text read against this game's soldier kinds and levels.
    static std::optional<SaveCopy> Read(const std::string& text, std::string& error);
    // Puts `copy` in the place of the stored progress, as one action; false when it could not be stored.
    // Meant for a save just begun (the one it replaces kept aside).
    static bool Restore(const SaveCopy& copy);

    // What became of a copy offered to come back.
    struct Staged {
        enum class Outcome { Waiting, BadCopy, NotKeptAside, NotWritten };
        Outcome outcome = Outcome::Waiting;
        std::string problem;          // why it is not waiting
        std::filesystem::path kept;   // where the present save went (empty when there was none)
    };
    // Checks the copy in `file`; when it can come back, keeps the present save aside ("<label>-<time>", with
    // `why`) and leaves the copy waiting for the next start. Nothing changes unless it is waiting.
    static Staged Stage(const std::filesystem::path& file, const std::string& label, const std::string& why);

    static std::filesystem::path PendingPath();
    // Brings back a copy left waiting, once the database is loaded; the copy goes when it is in. False (and
    // the copy kept aside) when it could not be.
    static bool ApplyPending();
};
