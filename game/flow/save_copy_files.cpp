/*
 * Writes copies of the progress to the player's folder, lists them, and brings one back across
 * restarts. RequestBringBack notes the file and asks for a restart; StageBetweenRuns stages it
 * while the save is closed; the new start applies it and reports to Settle. If it did not go in,
 * Settle asks for one more restart, in which StageBetweenRuns returns the replaced save. The notes
 * passed between these steps live in one Pending object, and TakeOutcome hands the result to the
 * player at the end.
 */
#include "game/flow/save_copy_files.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/config/db/save_files.h"
#include "game/config/progression/level_manager.h"
#include "game/flow/save_archive.h"
#include "game/ui/localization/localized_text.h"

namespace fs = std::filesystem;

namespace {
// Outlives the run on purpose: a request is made in one run and carried out between it and the next, so
// it is not process state.
struct Pending {
    std::optional<fs::path> bringBack;    // asked for, not yet staged
    // Unset means that no copy was staged from here; set but empty means that one was staged and
    // there was no save to replace.
    std::optional<fs::path> kept;         // the save the staged copy replaces
    std::optional<fs::path> returnKept;   // the copy did not go in: this save goes back
    // For the player, on the next home screen: brought back (the folder the replaced save went to), or
    // not (why). Worded when told, in a running game, which has its language table.
    struct Outcome {
        bool done = false;
        std::string detail;
    };
    std::optional<Outcome> outcome;
};
// Created at first use and kept until the process ends, so what one run notes is still there for
// the next run in the same process.
Pending& pending() {
    static Pending p;
    return p;
}

// Nothing for an empty, missing or non-directory path; the error code keeps the test from
// throwing, so Folder can go on to its next choice.
std::optional<fs::path> Directory(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) return std::nullopt;
    return fs::path(path);
}

// XDG_DOCUMENTS_DIR from the user's folder list ("$HOME/Documents", quoted).
std::optional<fs::path> XdgDocuments(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path list = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    // A missing or unreadable list becomes empty text, so the loop finds no line and the result is
    // nothing.
    std::istringstream in(engine::FileReader::Read(list, engine::FileLimit::Settings).bytes.value_or(""));
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        // The key must stand at the very start of the line, which also passes over lines commented
        // out with "#".
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The quotes go first, because the test for $HOME looks at the first character. With the
        // home folder /home/player, "$HOME/Documents" in quotes loses them, then the five
        // characters of $HOME, and becomes /home/player/Documents.
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The first matching line decides; if its folder does not exist, Folder goes on to
        // ~/Documents.
        return Directory(value);
    }
    return std::nullopt;
}
}  // namespace

fs::path SaveCopyFiles::Folder() {
    // The setting is taken as it is, without asking whether the folder exists, because Export
    // creates it when needed.
    if (const auto set = engine::Settings::Get(FolderSetting); set && !set->empty()) return *set;
    const char* home = std::getenv("HOME");
    if (home && *home) {
        if (auto documents = XdgDocuments(home)) return *documents;
        if (auto documents = Directory((fs::path(home) / "Documents").string())) return *documents;
        if (auto folder = Directory(home)) return *folder;
    }
    return engine::Application::persistentDataPath();
}

std::optional<fs::path> SaveCopyFiles::Export(std::string& error) {
    const fs::path folder = Folder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string stem = (folder / ("mergefront-" + engine::AtomicFile::TimeStamp())).string();
    fs::path file = stem + Extension;
    // A name already in use gets a number, starting at 2: after "mergefront-<time>.mfsave" come
    // "mergefront-<time>-2.mfsave" and "-3", so an earlier copy is not overwritten.
    for (int n = 2; fs::exists(file, ec); ++n) file = stem + "-" + std::to_string(n) + Extension;
    if (!engine::AtomicFile::Write(file, SaveArchive::Take().ToText(), &error, /*ownerOnly=*/true)) return std::nullopt;
    return file;
}

// Reads and judges the file without changing anything, under the same size limit and rules as
// SaveArchive::Stage.
std::optional<SaveCopy> SaveCopyFiles::Check(const fs::path& file, std::string& error) {
    const engine::FileRead read = engine::FileReader::Read(file, engine::FileLimit::SaveCopy);
    const std::optional<std::string>& text = read.bytes;
    if (!text) {
        error = "it cannot be read: " + read.Problem();
        return std::nullopt;
    }
    return SaveArchive::Read(*text, error);
}

std::vector<SaveCopyFiles::Found> SaveCopyFiles::List() {
    std::vector<std::pair<fs::file_time_type, Found>> found;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != Extension) continue;
        std::string ignored;
        // A file that fails the check is left out silently, as its reason is of no use in a list
        // of copies to choose from.
        if (auto copy = Check(entry.path(), ignored)) found.push_back({entry.last_write_time(ec), {entry.path(), *copy}});
    }
    // The file time decides, later first; equal times fall back to the path, so the order does not
    // depend on how the folder is read.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.file > b.second.file;
    });
    std::vector<Found> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::string SaveCopyFiles::Summary(const SaveCopy& copy) {
    // Counts from 1 within the chapter: if chapter 2 began at level 11, level 13 would give 13 -
    // 11 + 1 = 3, shown as 2-3.
    const int inChapter = copy.level - LevelManager::CalculateFirstLevelByChapter(copy.chapter) + 1;
    return LocalizedText::Format("copy_summary", copy.chapter, inChapter, copy.coins);
}

// Only notes the request. The check comes with the staging, and a refusal there reaches the player
// through TakeOutcome.
void SaveCopyFiles::RequestBringBack(const fs::path& file) {
    pending().bringBack = file;
    engine::Application::RequestRestart();
}

// Must run while the save is closed, since it moves the save's files. Putting a save back comes
// before any new request.
void SaveCopyFiles::StageBetweenRuns() {
    Pending& p = pending();
    if (p.returnKept) {
        const fs::path kept = *p.returnKept;
        // Cleared before the work begins, so a failure is logged once and not tried again at each
        // restart.
        p.returnKept.reset();
        try {
            // The files of the failed attempt are kept aside first, to make room for the returning
            // save.
            Db::SaveFiles::KeepAside("failed-import", "A saved copy could not be brought back into these.");
            Db::SaveFiles::Return(kept);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("the save the copy was to replace stays in ") + kept.string() + ": " + e.what());
        }
        return;
    }
    if (!p.bringBack) return;
    const fs::path file = *p.bringBack;
    p.bringBack.reset();
    const SaveArchive::Staged staged =
        SaveArchive::Stage(file, "replaced-save", "They were replaced by the saved copy " + file.string() + ".");
    // Setting `kept` is what tells Settle that the coming start is trying a copy staged here; a
    // refused copy has its outcome at once.
    if (staged.outcome == SaveArchive::Staged::Outcome::Waiting)
        p.kept = staged.kept;
    else
        p.outcome = Pending::Outcome{false, staged.problem};
}

// Does nothing unless StageBetweenRuns staged a copy, so the result of an ordinary start, or of a
// copy staged another way, is passed over.
void SaveCopyFiles::Settle(bool applied) {
    Pending& p = pending();
    if (!p.kept) return;
    const fs::path kept = *p.kept;
    p.kept.reset();
    if (applied) {
        p.outcome = Pending::Outcome{true, kept.string()};
        return;
    }
    // The outcome is noted before the extra restart, but TakeOutcome holds it back while
    // returnKept is set.
    p.outcome = Pending::Outcome{false, "it could not be stored"};
    if (kept.empty()) return;  // there was no save to put back
    p.returnKept = kept;
    engine::Application::RequestRestart();
}

std::optional<std::string> SaveCopyFiles::TakeOutcome() {
    Pending& p = pending();
    // Told once the save is back where the player expects it, after the restart that puts it back.
    if (!p.outcome || p.returnKept) return std::nullopt;
    const Pending::Outcome told = *p.outcome;
    // Cleared as it is told, so the next home screen does not repeat it.
    p.outcome.reset();
    return LocalizedText::Format(told.done ? "import_done" : "import_failed", told.detail);
}
